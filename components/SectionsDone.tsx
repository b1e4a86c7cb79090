import { Image, View } from 'react-native';

import { CustomText } from '@/components/CustomText';
import { tw } from '@/constants/tw';

/** In place of the remaining sections when none is left. */
export default function SectionsDone() {
  return (
    <View style={[tw.pY8, tw.itemsCenter]}>
      <View style={[tw.pY6, tw.roundedLg, tw.wFull, tw.itemsCenter]}>
        <Image
          source={require('@/assets/images/success.png')}
          resizeMode="contain"
          // success.png is 182 pixels high
          style={[tw.wFull, { height: 182, marginBottom: 16 }]}
        />
        <CustomText style={[tw.textSm, tw.textBlack, tw.textCenter]}>
          Warangije iki gice. Gukomeza ku bindi jya ahabanza.
        </CustomText>
      </View>
    </View>
  );
}
