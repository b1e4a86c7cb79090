import Ionicons from '@expo/vector-icons/Ionicons';
import type { ReactNode } from 'react';
import { TouchableOpacity, View } from 'react-native';

import { CustomText } from '@/components/CustomText';
import HeaderBackground from '@/components/HeaderBackground';
import { tw } from '@/constants/tw';

type Props = { title: string; onBack: () => void; children?: ReactNode };

/** The header of a category's screens: the back arrow and the title in upper case, then `children`. */
export default function CategoryHeader({ title, onBack, children }: Props) {
  return (
    <HeaderBackground style={[tw.flexCol, tw.wFull, tw.pX4, tw.pT16, tw.pB10]}>
      <View style={[tw.flexRow, tw.itemsCenter, tw.mB5]}>
        <TouchableOpacity testID="back-arrow" onPress={onBack}>
          <Ionicons name="arrow-back" size={24} color="black" />
        </TouchableOpacity>
        <CustomText style={[tw.textLg, tw.fontBold, tw.textCenter, tw.flex1]}>{title.toUpperCase()}</CustomText>
      </View>
      {children}
    </HeaderBackground>
  );
}
