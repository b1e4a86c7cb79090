import type { ReactNode } from 'react';
import { View } from 'react-native';

import { tw } from '@/constants/tw';

/** The white panel under a category's header, its top corners rounded. */
export default function BodyPanel({ children }: { children: ReactNode }) {
  return (
    <View style={[tw.flex1, tw.bgWhite, { borderTopLeftRadius: 27, borderTopRightRadius: 27, paddingTop: 16 }]}>
      {children}
    </View>
  );
}
