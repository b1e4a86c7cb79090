import { View } from 'react-native';

import { CustomText } from '@/components/CustomText';
import HeaderBackground from '@/components/HeaderBackground';
import { tw } from '@/constants/tw';

type Props = { name: string; phoneNumber: string };

/**
 * The first letters of the first two words, in upper case. Only the space
 * character separates words; characters are code points.
 */
export function getInitials(name: string): string {
  const letters = name
    .split(' ')
    .filter((word) => word !== '')
    .map((word) => Array.from(word)[0].toUpperCase())
    .join('');
  return Array.from(letters).slice(0, 2).join('');
}

/** The profile's header: the badge of initials ("N/A" without a name), the name and the number. */
export default function ProfileHeader({ name, phoneNumber }: Props) {
  return (
    <HeaderBackground rounded style={[tw.pX6, tw.pB5, tw.pT20]}>
      <View style={[tw.flexRow, tw.mR2, tw.itemsCenter, tw.bgWhite, tw.p3, tw.roundedLg]}>
        <CustomText
          testID="profile-initials"
          style={[tw.bgRed200, tw.textPrimary, tw.fontSemibold, tw.uppercase, tw.p3, tw.roundedLg]}
        >
          {name !== '' ? getInitials(name) : 'N/A'}
        </CustomText>
        <View style={tw.mL3}>
          <CustomText style={[tw.textBase, tw.fontSemibold, tw.textBlack]}>{name}</CustomText>
          <CustomText style={[tw.textSm, tw.textSecondary]}>{phoneNumber}</CustomText>
        </View>
      </View>
    </HeaderBackground>
  );
}
