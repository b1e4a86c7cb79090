import Svg, { Path, type SvgProps } from 'react-native-svg';

/** The profile tab's head and shoulders; the given properties come after its own. */
export default function ProfileTabIcon(props: SvgProps & { size?: number }) {
  return (
    <Svg width={20} height={20} fill="none" viewBox="0 0 20 20" {...props}>
      <Path d="M13.75 6.25a3.75 3.75 0 1 1-7.5 0 3.75 3.75 0 1 1 7.5 0Z" stroke="#BDBDBD" strokeWidth={1} />
      <Path
        d="M3.5 18c0-3.3 2.9-5.5 6.5-5.5s6.5 2.2 6.5 5.5"
        stroke="#BDBDBD"
        strokeWidth={1}
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </Svg>
  );
}
