import { router } from 'expo-router';
import { Image, ScrollView, View } from 'react-native';

import { AppDescription } from '@/components/AppDescription';
import { Button } from '@/components/Button';
import { CustomText } from '@/components/CustomText';
import HeaderBackground from '@/components/HeaderBackground';
import { tw } from '@/constants/tw';

/** The introduction's first page: the brand picture, the application's description, the way on. */
export default function OnboardingStart() {
  return (
    <ScrollView>
      <HeaderBackground rounded style={[tw.pX6, tw.pT20, { paddingBottom: 20 }]}>
        <View style={[tw.flexRow, tw.itemsCenter, tw.justifyCenter]}>
          <Image source={require('@/assets/images/splash1.png')} />
        </View>
      </HeaderBackground>
      <View style={[tw.itemsCenter, tw.justifyCenter, tw.p8]}>
        <AppDescription
          style={[tw.text3xs, tw.textSecondary, { lineHeight: 20 }, tw.trackingWide, tw.textJustify]}
        />
        <View style={[tw.flexRow, tw.wFull, tw.justifyCenter, { marginTop: 20 }]}>
          <Button onPress={() => router.push('/(onboarding)/indamukanyo')}>
            <CustomText style={[tw.textWhite, tw.textSm]}>Gukomeza →</CustomText>
          </Button>
        </View>
      </View>
    </ScrollView>
  );
}
