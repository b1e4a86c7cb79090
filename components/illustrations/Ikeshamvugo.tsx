import Svg, { Circle, Path, type SvgProps } from 'react-native-svg';

/** A lidded woven basket, the craft of ceremonies and customs. */
export default function Ikeshamvugo(props: SvgProps) {
  return (
    <Svg width={64} height={77} viewBox="0 0 64 77" fill="none" {...props}>
      <Circle cx={32} cy={42} r={31} fill="#FE8655" />
      <Path d="M32 8 L42 30 H22 Z" fill="#4A2B1C" />
      <Path d="M18 32 H46 L40 66 H24 Z" fill="#7A482C" />
      <Path d="M20 42 L24 48 L28 42 L32 48 L36 42 L40 48 L44 42" stroke="#D69E76" strokeWidth={2} strokeLinejoin="round" />
      <Path d="M22 54 L26 60 L30 54 L34 60 L38 54 L42 60" stroke="#A8643C" strokeWidth={2} strokeLinejoin="round" />
      <Path d="M20 66 H44" stroke="#4A2B1C" strokeWidth={3} strokeLinecap="round" />
    </Svg>
  );
}
