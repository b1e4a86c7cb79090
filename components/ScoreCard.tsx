import { type TextStyle, TouchableOpacity, View } from 'react-native';
import CircularProgress from 'react-native-circular-progress-indicator';

import { CustomText } from '@/components/CustomText';
import SvgIcon from '@/components/SvgIcon';
import { tw } from '@/constants/tw';
import { completedSections, type QuizSummary, ringShare } from '@/services/scores';

// On the web the ring's value is an input as wide as twenty characters, which pushes the
// "%" out of the ring; as wide as the value's digits and set against the "%", the two stay
// centred together. The library hands the value's style to the "%" too, so that one is undone
// there. react-native-web hands a CSS length through; the native type knows no "ch".
// The face is the application's own: without it the web view's input default (a serif in
// WebKitGTK) draws the value.
const valueWidth = (share: number) =>
  ({ width: `${String(share).length}ch`, textAlign: 'right', fontFamily: 'Outfit_400Regular, Outfit' }) as unknown as TextStyle;
const suffixWidth: TextStyle = { width: 'auto', textAlign: 'left' };

type Props = { summary: QuizSummary; onPress: (summary: QuizSummary) => void };

/** One category on the scores overview: icon, title, completed sections and the ring of correct answers. */
export default function ScoreCard({ summary, onPress }: Props) {
  const share = ringShare(summary);
  return (
    <View style={tw.mB4}>
      <TouchableOpacity
        testID={`score-card-${summary.id}`}
        style={[tw.bgGray100, tw.p2, tw.roundedLg, tw.flexRow, tw.itemsCenter]}
        onPress={() => onPress(summary)}
      >
        <View style={[tw.p2, tw.bgRed100, tw.roundedLg, tw.mR2]}>
          {summary.iconUrl !== null ? <SvgIcon uri={summary.iconUrl} width={30} height={30} /> : null}
        </View>
        <View style={tw.flex1}>
          <CustomText style={tw.fontBold}>{summary.title}</CustomText>
          <CustomText>{`${completedSections(summary)}/${summary.groups.length}`}</CustomText>
        </View>
        <CircularProgress
          value={share}
          radius={30}
          activeStrokeWidth={8}
          activeStrokeColor="#FE8655"
          inActiveStrokeColor="#FFE8DF"
          inActiveStrokeOpacity={1}
          strokeLinecap="round"
          clockwise
          maxValue={100}
          progressValueColor="#000"
          progressValueStyle={valueWidth(share)}
          valueSuffixStyle={suffixWidth}
          valueSuffix="%"
          titleFontSize={10}
          titleColor="#000"
        />
      </TouchableOpacity>
    </View>
  );
}
