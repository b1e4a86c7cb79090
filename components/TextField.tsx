import { TextInput, View, type KeyboardTypeOptions, type StyleProp, type TextStyle } from 'react-native';

import { tw } from '@/constants/tw';

export type TextFieldProps = {
  placeholder?: string;
  /** Accepted and never shown. */
  label?: string;
  keyBoard?: KeyboardTypeOptions | '';
  value?: string;
  onChangeText?: (text: string) => void;
  style?: StyleProp<TextStyle>;
  // Other properties are accepted and dropped; they never reach the input.
  [other: string]: unknown;
};

/** A full-width text input; only the properties above reach it. */
export default function TextField({ placeholder, keyBoard, value, onChangeText, style }: TextFieldProps) {
  return (
    <View style={tw.wFull}>
      <TextInput
        placeholder={placeholder}
        placeholderTextColor="#9CA3AF"
        keyboardType={keyBoard || 'default'}
        value={value}
        onChangeText={onChangeText}
        style={[
          tw.wFull,
          tw.border,
          tw.roundedLg,
          tw.pY3,
          tw.pX4,
          tw.borderGray100,
          tw.bgMuted,
          tw.textMuted200,
          { fontFamily: 'Outfit_400Regular' },
          style,
        ]}
      />
    </View>
  );
}
