import { type StyleProp, type TextStyle, TouchableOpacity, View, type ViewStyle } from 'react-native';

import { CustomText } from '@/components/CustomText';
import type { Marking } from '@/components/marking';
import { tw } from '@/constants/tw';

type Props = {
  option: { order: string; text: string };
  marking: Marking;
  onPress: () => void;
  disabled?: boolean;
  /** The padding of the letter box. */
  letterStyle: StyleProp<ViewStyle>;
  /** The letter's padding and colour on a box around it (the sample) rather than on the letter (the player). */
  letterBoxed?: boolean;
  textStyle: StyleProp<TextStyle>;
  /** Whether the row's pieces may wrap onto a second line. */
  wrap?: boolean;
};

/** One option of a question: its letter, its text and, once marked, the badge; coloured by `marking`. */
export default function OptionRow({
  option,
  marking,
  onPress,
  disabled,
  letterStyle,
  letterBoxed = false,
  textStyle,
  wrap = false,
}: Props) {
  const letterLook = [letterStyle, tw.roundedLg, marking.letter];
  return (
    <TouchableOpacity
      testID={`option-${option.order}`}
      disabled={disabled}
      onPress={onPress}
      style={[tw.p2, tw.mB2, tw.roundedLg, tw.flexRow, tw.itemsCenter, wrap && tw.flexWrap, marking.row]}
    >
      <View style={[tw.mR2, letterBoxed && letterLook]}>
        <CustomText style={[!letterBoxed && letterLook, tw.fontBold]}>{option.order}</CustomText>
      </View>
      <View style={[tw.flex1, tw.flexRow, tw.itemsCenter, tw.justifyBetween, tw.flexShrink]}>
        <CustomText style={textStyle}>{option.text}</CustomText>
        {marking.badge ? (
          <CustomText style={[tw.textBlack, tw.fontBold, tw.p2, tw.roundedLg, marking.badge.style]}>
            {marking.badge.text}
          </CustomText>
        ) : null}
      </View>
    </TouchableOpacity>
  );
}
