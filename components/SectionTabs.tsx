import { TouchableOpacity, View } from 'react-native';

import { CustomText } from '@/components/CustomText';
import { tw } from '@/constants/tw';
import type { SectionTab } from '@/services/sections';

type Props = { selected: SectionTab; onSelect: (tab: SectionTab) => void };

const underline = { borderBottomWidth: 3, borderBottomColor: '#FF7043' };

/** The tabs "Ibisigaye" and "Ibyakozwe", each with its own selected look. */
export default function SectionTabs({ selected, onSelect }: Props) {
  const remaining = selected === 'Ibisigaye';
  const done = selected === 'Ibyakozwe';
  return (
    <View style={[tw.flexRow, tw.justifyAround, tw.mT4, tw.pX4]}>
      <TouchableOpacity
        style={[tw.w1_2, tw.pY2, remaining ? { ...underline, backgroundColor: '#FFF2ED' } : tw.bgTransparent]}
        onPress={() => onSelect('Ibisigaye')}
      >
        <CustomText
          style={[tw.textLg, tw.textSm, tw.fontBold, tw.textCenter, remaining ? tw.textPrimary : tw.textGray400]}
        >
          Ibisigaye
        </CustomText>
      </TouchableOpacity>
      <TouchableOpacity style={[tw.w1_2, tw.pY2, done ? underline : null]} onPress={() => onSelect('Ibyakozwe')}>
        <CustomText style={[tw.textLg, tw.fontBold, tw.textCenter, done ? tw.textGray800 : tw.textGray400]}>
          Ibyakozwe
        </CustomText>
      </TouchableOpacity>
    </View>
  );
}
