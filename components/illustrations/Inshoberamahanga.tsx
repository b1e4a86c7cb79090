import Svg, { Circle, Path, type SvgProps } from 'react-native-svg';

/** A gourd holding a hidden meaning, sealed by a key. */
export default function Inshoberamahanga(props: SvgProps) {
  return (
    <Svg width={74} height={91} viewBox="0 0 74 91" fill="none" {...props}>
      <Circle cx={37} cy={50} r={35} fill="#FE8655" />
      <Path d="M31 12 H43 V24 C43 28 56 34 56 54 C56 70 47 80 37 80 C27 80 18 70 18 54 C18 34 31 28 31 24 Z" fill="#7A482C" />
      <Path d="M29 8 H45 V14 H29 Z" fill="#4A2B1C" />
      <Circle cx={37} cy={52} r={7} stroke="#D69E76" strokeWidth={3} />
      <Path d="M37 59 V72 M37 66 H42 M37 71 H41" stroke="#D69E76" strokeWidth={3} strokeLinecap="round" />
    </Svg>
  );
}
