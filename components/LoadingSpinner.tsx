import { ActivityIndicator, View } from 'react-native';

import { tw } from '@/constants/tw';

/** The whole screen while it loads: one spinner in its middle. */
export default function LoadingSpinner() {
  return (
    <View style={[tw.flex1, tw.itemsCenter, tw.justifyCenter]}>
      <ActivityIndicator size="large" color="#FE8655" />
    </View>
  );
}
