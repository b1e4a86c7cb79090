import Svg, { Path, type SvgProps } from 'react-native-svg';

/** The scores tab's sheet with a ticked circle; the given properties come after its own. */
export default function ScoresTabIcon(props: SvgProps & { size?: number }) {
  return (
    <Svg width={20} height={20} fill="none" viewBox="0 0 20 20" {...props}>
      <Path
        d="M11 2.5H4.5a2 2 0 0 0-2 2V16a2 2 0 0 0 2 2h9a2 2 0 0 0 2-2V9.5M5.5 11.5h7M5.5 14.5h4.5"
        stroke="#BDBDBD"
        strokeWidth={1}
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <Path
        d="M12 4.5a3.5 3.5 0 1 0 7 0 3.5 3.5 0 1 0-7 0ZM14 4.6l1.1 1.1 1.9-2.1"
        stroke="#BDBDBD"
        strokeWidth={1}
        strokeLinecap="round"
      />
    </Svg>
  );
}
