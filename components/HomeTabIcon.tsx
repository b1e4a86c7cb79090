import Svg, { Path, type SvgProps } from 'react-native-svg';

/** The home tab's house; the given properties come after its own size and view box. */
export default function HomeTabIcon(props: SvgProps & { size?: number }) {
  return (
    <Svg width={20} height={21} fill="none" viewBox="0 0 20 21" {...props}>
      <Path
        d="M2.5 8.4 8.7 3.1a2 2 0 0 1 2.6 0l6.2 5.3v9.1a2 2 0 0 1-2 2h-11a2 2 0 0 1-2-2V8.4Z"
        stroke="#BDBDBD"
        strokeWidth={1.5}
        strokeLinejoin="round"
      />
      <Path d="M7.5 19.5v-4.3a2.5 2.5 0 0 1 5 0v4.3" stroke="#BDBDBD" strokeWidth={1.5} />
    </Svg>
  );
}
