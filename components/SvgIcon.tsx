import { View } from 'react-native';
import { SvgUri } from 'react-native-svg';

type Props = { uri: string; width: number | `${number}%`; height: number };

/**
 * An SVG drawn from its address in a box of its size: the box keeps its place while the file
 * downloads and when the download fails, so nothing around it moves when it arrives.
 */
export default function SvgIcon({ uri, width, height }: Props) {
  return (
    <View style={{ width, height }}>
      <SvgUri uri={uri} width={width} height={height} />
    </View>
  );
}
