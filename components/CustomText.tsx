import { Text, type TextProps } from 'react-native';

const defaultStyle = { fontFamily: 'Outfit_400Regular, Outfit' };

/** Text in the Outfit face; the caller's style comes after the default and wins. */
export function CustomText({ style, ...rest }: TextProps) {
  return <Text style={[defaultStyle, style]} {...rest} />;
}
