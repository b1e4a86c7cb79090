import Svg, { Circle, Path, type SvgProps } from 'react-native-svg';

/** A small family tree: two parents joined to their child. */
export default function Amasano(props: SvgProps) {
  return (
    <Svg width={85} height={80} viewBox="0 0 85 80" fill="none" {...props}>
      <Circle cx={42.5} cy={40} r={38} fill="#FE8655" />
      <Path d="M24 28 H61 M42.5 28 V52" stroke="#4A2B1C" strokeWidth={3} strokeLinecap="round" />
      <Circle cx={24} cy={24} r={9} fill="#4A2B1C" />
      <Circle cx={61} cy={24} r={9} fill="#7A482C" />
      <Circle cx={42.5} cy={56} r={8} fill="#A8643C" />
      <Circle cx={42.5} cy={56} r={3.5} fill="#D69E76" />
    </Svg>
  );
}
