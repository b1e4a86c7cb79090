import Ionicons from '@expo/vector-icons/Ionicons';
import type { ReactNode } from 'react';
import { Image, TouchableOpacity, View } from 'react-native';

import { Button } from '@/components/Button';
import { CustomText } from '@/components/CustomText';
import { tw } from '@/constants/tw';

type QuizSuccessCardProps = {
  title: string;
  subtitle: string;
  buttonText: string;
  /** The primary button and the back arrow. */
  onButtonPress: () => void;
  /** "Subiramo". */
  onSecondaryButtonPress: () => void;
  children?: ReactNode;
};

const buttonStyle = [tw.flexRow, tw.itemsCenter, tw.justifyCenter, tw.pX6, tw.pY3, tw.mT6, tw.roundedLg, tw.wFull, tw.mX5];

/** The closing card of a section: title, picture and sentence, optional content, two buttons. */
export default function QuizSuccessCard({
  title,
  subtitle,
  buttonText,
  onButtonPress,
  onSecondaryButtonPress,
  children,
}: QuizSuccessCardProps) {
  return (
    <View style={[tw.flex1, tw.bgWhite, tw.justifyCenter, tw.itemsCenter, tw.pX10]}>
      <TouchableOpacity
        testID="result-back"
        onPress={onButtonPress}
        style={[tw.absolute, tw.top0, tw.left0, tw.m4, tw.pT10, tw.pL5]}
      >
        <Ionicons name="arrow-back" size={24} color="black" />
      </TouchableOpacity>
      <CustomText style={[tw.textLg, tw.fontBold, tw.textBlack, tw.uppercase, tw.wFull, tw.textCenter, tw.mB2]}>
        {title}
      </CustomText>
      <View style={[tw.pY6, tw.roundedLg, tw.wFull, tw.itemsCenter]}>
        <Image
          source={require('@/assets/images/success.png')}
          resizeMode="contain"
          style={[tw.wFull, { height: 182 }, tw.mB4]}
        />
        <CustomText style={[tw.textSm, tw.textBlack, tw.textCenter]}>{subtitle}</CustomText>
      </View>
      {children ? <View style={[tw.mT4, tw.wFull]}>{children}</View> : null}
      <Button style={[tw.bgPrimary, ...buttonStyle]} onPress={onButtonPress}>
        <CustomText style={[tw.textWhite, tw.fontSemibold, tw.textSm]}>{buttonText}</CustomText>
      </Button>
      <Button style={[tw.bgLightPrimary, ...buttonStyle]} onPress={onSecondaryButtonPress}>
        <CustomText style={[tw.textPrimary, tw.fontSemibold, tw.textSm]}>Subiramo</CustomText>
      </Button>
    </View>
  );
}
