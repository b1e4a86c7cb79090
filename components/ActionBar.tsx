import type { ReactNode } from 'react';
import { View } from 'react-native';

import { tw } from '@/constants/tw';

/** The style of the one full-width button that the bar holds. */
export const actionButtonStyle = [tw.bgPrimary, tw.p3, tw.roundedFull, tw.wFull, tw.itemsCenter];

/** The white bar at the bottom of a question screen that holds its button. */
export default function ActionBar({ children }: { children: ReactNode }) {
  return (
    <View style={[tw.absolute, tw.bottom0, tw.wFull, tw.p5, tw.bgWhite, tw.itemsCenter, tw.justifyCenter]}>{children}</View>
  );
}
