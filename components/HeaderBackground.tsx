import type { ReactNode } from 'react';
import { ImageBackground, type StyleProp, type ViewStyle } from 'react-native';

import { tw } from '@/constants/tw';

type Props = {
  /** The header's box: its paddings, and a size where the screen gives one. */
  style?: StyleProp<ViewStyle>;
  /** Bottom corners of radius 8, on the box and on the picture. */
  rounded?: boolean;
  children?: ReactNode;
};

/** The screens' header: `background2.png` drawn to cover the box, `children` over it. */
export default function HeaderBackground({ style, rounded = false, children }: Props) {
  return (
    <ImageBackground
      source={require('@/assets/images/background2.png')}
      resizeMode="cover"
      style={[style, rounded && tw.roundedBLg]}
      // Without a size of its own the picture keeps its stored size instead of covering the header.
      imageStyle={[tw.wFull, tw.hFull, rounded && tw.roundedBLg]}
    >
      {children}
    </ImageBackground>
  );
}
