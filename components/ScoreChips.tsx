import { ScrollView, TouchableOpacity } from 'react-native';

import { CustomText } from '@/components/CustomText';
import { tw } from '@/constants/tw';
import type { QuizSummary } from '@/services/scores';

type Props = { summaries: readonly QuizSummary[]; onPress: (summary: QuizSummary) => void };

const chip = [tw.pY3, tw.pX5, tw.roundedLg, tw.bgGray100, tw.mR2];

/** "Byose", always selected and without an action, then one chip per category. */
export default function ScoreChips({ summaries, onPress }: Props) {
  return (
    <ScrollView
      horizontal
      showsHorizontalScrollIndicator={false}
      style={[tw.pX8, tw.mT5, tw.mB0, tw.pB5]}
      contentContainerStyle={tw.h10}
    >
      <TouchableOpacity style={[...chip, tw.bgPrimary]}>
        <CustomText style={tw.textWhite}>Byose</CustomText>
      </TouchableOpacity>
      {summaries.map((summary) => (
        <TouchableOpacity key={String(summary.id)} style={chip} onPress={() => onPress(summary)}>
          <CustomText>{summary.title}</CustomText>
        </TouchableOpacity>
      ))}
    </ScrollView>
  );
}
