import { View } from 'react-native';

import { tw } from '@/constants/tw';

/** A rounded grey track, 8 high and 12 below what stands above it, filled to `percent` in the primary colour. */
export function ProgressBar({ percent, testID }: { percent: number; testID?: string }) {
  return (
    <View style={[tw.h2, tw.bgGray300, tw.roundedFull, tw.mT3]}>
      <View testID={testID} style={[tw.hFull, tw.roundedFull, tw.bgPrimary, { width: `${percent}%` }]} />
    </View>
  );
}
