import { Text, View } from 'react-native';

import { AppDescription } from '@/components/AppDescription';
import { Button } from '@/components/Button';
import { CustomText } from '@/components/CustomText';
import { descriptionStyle, headerTitleStyle } from '@/components/OnboardingLayout';
import ParallaxScrollView from '@/components/ParallaxScrollView';
import PatternHeader from '@/components/PatternHeader';
import { tw } from '@/constants/tw';

/** The introduction's home page; nothing navigates here and its button has no action. */
export default function OnboardingHome() {
  return (
    <ParallaxScrollView
      headerImage={
        <PatternHeader>
          <View style={[tw.absolute, tw.top0, tw.left0, tw.right0, tw.mT32, tw.itemsCenter, tw.justifyCenter]}>
            <Text style={headerTitleStyle}>LUMASO</Text>
          </View>
        </PatternHeader>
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
