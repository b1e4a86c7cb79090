import type { ReactNode } from 'react';
import { Image, View } from 'react-native';

import { tw } from '@/constants/tw';

/** The introduction's header: the pattern `umugongo-onboard.png` filling the header, `children` over it. */
export default function PatternHeader({ children }: { children: ReactNode }) {
  return (
    // Full height, so the pattern's 100% height has a box to fill.
    <View style={[tw.relative, tw.wFull, tw.hFull]}>
      <Image source={require('@/assets/images/umugongo-onboard.png')} resizeMode="cover" style={[tw.wFull, tw.hFull]} />
      {children}
    </View>
  );
}
