import { TouchableOpacity, View } from 'react-native';

import { CustomText } from '@/components/CustomText';
import IconBox from '@/components/IconBox';
import { tw } from '@/constants/tw';
import type { SectionProgress } from '@/services/sections';

type Props = { section: SectionProgress; categoryTitle: string; url: string; onPress?: () => void };

/** One section: the category's icon and title, the section's name and its answered questions. */
export default function SectionCard({ section, categoryTitle, url, onPress }: Props) {
  return (
    <TouchableOpacity
      style={[tw.flexRow, tw.p4, tw.bgMuted100, tw.itemsCenter, tw.mB3, { borderRadius: 24 }]}
      onPress={onPress}
    >
      <IconBox url={url} size={50} />
      <View style={[tw.flex1, tw.mL4]}>
        <CustomText style={tw.textSecondary}>{categoryTitle}</CustomText>
        <CustomText style={[tw.textBase, tw.fontBold, tw.textGray800]}>{section.name}</CustomText>
      </View>
      <CustomText style={[tw.textLg, tw.fontBold, tw.textGray800]}>{`${section.score}/${section.totalQuestions}`}</CustomText>
    </TouchableOpacity>
  );
}
