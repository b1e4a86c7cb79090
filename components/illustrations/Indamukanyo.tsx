import Svg, { Circle, Path, type SvgProps } from 'react-native-svg';

/** Two people greeting each other with an embrace. */
export default function Indamukanyo(props: SvgProps) {
  return (
    <Svg width={152} height={210} viewBox="0 0 152 210" fill="none" {...props}>
      <Circle cx={76} cy={112} r={72} fill="#FE8655" />
      <Circle cx={50} cy={62} r={15} fill="#4A2B1C" />
      <Circle cx={102} cy={62} r={15} fill="#7A482C" />
      <Path d="M28 182 C26 126 34 88 50 84 C62 82 72 96 76 116 L76 182 Z" fill="#4A2B1C" />
      <Path d="M124 182 C126 126 118 88 102 84 C90 82 80 96 76 116 L76 182 Z" fill="#7A482C" />
      <Path d="M44 104 C58 98 82 100 106 112" stroke="#D69E76" strokeWidth={9} strokeLinecap="round" />
      <Path d="M108 104 C94 98 70 100 46 112" stroke="#A8643C" strokeWidth={9} strokeLinecap="round" />
      <Path d="M20 190 H132" stroke="#4A2B1C" strokeWidth={4} strokeLinecap="round" />
    </Svg>
  );
}
