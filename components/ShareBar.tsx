import { View } from 'react-native';

import { tw } from '@/constants/tw';

/** A rounded track filled to `percent` of its width. */
export default function ShareBar({ percent }: { percent: number }) {
  return (
    <View style={[tw.h2, tw.bgGray300, tw.roundedFull, tw.mT3]}>
      <View style={[tw.hFull, tw.roundedFull, tw.bgPrimary, { width: `${percent}%` }]} />
    </View>
  );
}
