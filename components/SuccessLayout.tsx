import type { ReactNode } from 'react';
import { Image, View } from 'react-native';

import { Button } from '@/components/Button';
import { CustomText } from '@/components/CustomText';
import { tw } from '@/constants/tw';

type Props = {
  title?: string;
  subtitle?: string;
  buttonText?: string;
  onButtonPress?: () => void;
  children?: ReactNode;
};

export default function SuccessLayout({ title, subtitle, buttonText, onButtonPress, children }: Props) {
  return (
    <View style={[tw.bgWhite, tw.flex1, tw.justifyCenter, tw.itemsCenter, tw.pX10]}>
      <View style={{ paddingVertical: 24, borderRadius: 8, width: '100%', alignItems: 'center' }}>
        <Image
          source={require('@/assets/images/success.png')}
          resizeMode="contain"
          // The picture keeps its own height (the style's h25 has no theme value).
          style={[tw.wFull, { marginBottom: 16 }]}
        />
        <CustomText style={{ fontSize: 18, fontWeight: 'bold', color: '#FE8655', textAlign: 'center', marginBottom: 8 }}>
          {title}
        </CustomText>
        <CustomText style={{ fontSize: 14, color: '#000', textAlign: 'center' }}>{subtitle}</CustomText>
      </View>
      {children ? <View style={{ width: '100%', marginTop: 16 }}>{children}</View> : null}
      <Button
        onPress={onButtonPress}
        style={[
          tw.bgPrimary,
          tw.flexRow,
          tw.itemsCenter,
          tw.justifyCenter,
          tw.pX6,
          tw.pY3,
          tw.mT6,
          tw.roundedLg,
          tw.wFull,
          tw.mX5,
        ]}
      >
        <CustomText style={{ color: '#fff', fontWeight: '600', fontSize: 14 }}>{buttonText}</CustomText>
      </Button>
    </View>
  );
}
