import type { ReactNode } from 'react';
import { type StyleProp, type TextStyle, View } from 'react-native';

import { CustomText } from '@/components/CustomText';
import { tw } from '@/constants/tw';

type Props = { title: string; textStyle: StyleProp<TextStyle>; children: ReactNode };

/** The box under the correct option once a question is answered: a title, then the explanation. */
export default function Explanation({ title, textStyle, children }: Props) {
  return (
    <View testID="explanation" style={[tw.p3, tw.bgGray100, tw.roundedLg, tw.mT2, tw.mB2]}>
      <CustomText style={[tw.textLg, tw.bgWhite, tw.p3, tw.textCenter, tw.mB2, tw.roundedLg, tw.uppercase]}>
        {title}
      </CustomText>
      <CustomText style={textStyle}>{children}</CustomText>
    </View>
  );
}
