import Svg, { Circle, Path, type SvgProps } from 'react-native-svg';

/** A riddle's question mark over two listeners. */
export default function Ibisakuzo(props: SvgProps) {
  return (
    <Svg width={168} height={240} viewBox="0 0 168 240" fill="none" {...props}>
      <Circle cx={84} cy={124} r={80} fill="#FE8655" />
      <Path
        d="M56 86 C56 62 70 50 86 50 C104 50 116 62 116 80 C116 98 98 104 92 114 C89 119 88 124 88 132"
        stroke="#4A2B1C"
        strokeWidth={16}
        strokeLinecap="round"
      />
      <Circle cx={88} cy={158} r={9} fill="#4A2B1C" />
      <Circle cx={40} cy={184} r={10} fill="#7A482C" />
      <Path d="M24 222 C24 204 30 196 40 196 C50 196 56 204 56 222 Z" fill="#7A482C" />
      <Circle cx={128} cy={184} r={10} fill="#A8643C" />
      <Path d="M112 222 C112 204 118 196 128 196 C138 196 144 204 144 222 Z" fill="#A8643C" />
    </Svg>
  );
}
