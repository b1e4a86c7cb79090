import { Image, Text, View } from 'react-native';

import { AppDescription } from '@/components/AppDescription';
import { Button } from '@/components/Button';
import { CustomText } from '@/components/CustomText';
import { descriptionStyle, headerTitleStyle } from '@/components/OnboardingLayout';
import ParallaxScrollView from '@/components/ParallaxScrollView';
import { tw } from '@/constants/tw';

/** The introduction's home page; nothing navigates here and its button has no action. */
export default function OnboardingHome() {
  return (
    <ParallaxScrollView
      headerImage={
        // Full height, so the pattern's 100% height has a box to fill.
        <View style={[tw.relative, tw.wFull, tw.hFull]}>
          <Image
            source={require('@/assets/images/umugongo-onboard.png')}
            resizeMode="cover"
            style={[tw.wFull, tw.hFull]}
          />
          <View style={[tw.absolute, tw.top0, tw.left0, tw.right0, tw.mT32, tw.itemsCenter, tw.justifyCenter]}>
            <Text style={headerTitleStyle}>LUMASO</Text>
          </View>
        </View>
      }
    >
      <View style={tw.itemsCenter}>
        <AppDescription style={descriptionStyle} />
      </View>
      <View style={[tw.flexRow, tw.wFull, tw.itemsCenter, tw.justifyBetween]}>
        <Button>
          <CustomText style={[tw.textWhite, tw.textSm]}>Gukomeza →</CustomText>
        </Button>
      </View>
    </ParallaxScrollView>
  );
}
