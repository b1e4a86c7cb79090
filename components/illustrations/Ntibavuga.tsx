import Svg, { Circle, Path, type SvgProps } from 'react-native-svg';

/** Two speech bubbles: a wrong saying crossed out and the right one ticked. */
export default function Ntibavuga(props: SvgProps) {
  return (
    <Svg width={303} height={221} viewBox="0 0 303 221" fill="none" {...props}>
      <Circle cx={151.5} cy={110.5} r={106} fill="#FE8655" />
      <Path
        d="M48 52 H140 A14 14 0 0 1 154 66 V112 A14 14 0 0 1 140 126 H84 L62 146 V126 H48 A14 14 0 0 1 34 112 V66 A14 14 0 0 1 48 52 Z"
        fill="#7A482C"
      />
      <Path d="M78 72 L110 106 M110 72 L78 106" stroke="#F3DADA" strokeWidth={9} strokeLinecap="round" />
      <Path
        d="M163 92 H255 A14 14 0 0 1 269 106 V152 A14 14 0 0 1 255 166 H241 V186 L219 166 H163 A14 14 0 0 1 149 152 V106 A14 14 0 0 1 163 92 Z"
        fill="#4A2B1C"
      />
      <Path d="M190 130 L204 144 L230 114" stroke="#9FE2BF" strokeWidth={9} strokeLinecap="round" strokeLinejoin="round" />
    </Svg>
  );
}
