import Ionicons from '@expo/vector-icons/Ionicons';
import { type StyleProp, Text, TouchableOpacity, View, type ViewStyle } from 'react-native';

import ShareBar from '@/components/ShareBar';
import { tw } from '@/constants/tw';

type TopBarProps = {
  title: string;
  currentQuestion?: number;
  totalQuestions?: number;
  /** The filled share of the bar, 0 to 100; without it no bar is drawn (nothing is played). */
  progressPercentage?: number;
  /** Without it no back arrow is drawn. */
  onBackPress?: () => void;
  style?: StyleProp<ViewStyle>;
};

/** The question screen's header: back arrow and title, the progress bar, "Ikibazo cya N/M". */
export function TopBar({ title, currentQuestion, totalQuestions, progressPercentage, onBackPress, style }: TopBarProps) {
  return (
    <View style={[tw.pX4, tw.pT5, style]}>
      <View style={[tw.flexRow, tw.itemsCenter, tw.justifyBetween]}>
        {onBackPress ? (
          <TouchableOpacity testID="quiz-back" onPress={onBackPress}>
            <Ionicons name="arrow-back" size={24} color="black" />
          </TouchableOpacity>
        ) : null}
        <Text style={[tw.flex1, tw.textLg, tw.fontBold, tw.textCenter, tw.uppercase]}>{title}</Text>
      </View>
      {progressPercentage !== undefined ? <ShareBar percent={progressPercentage} /> : null}
      {currentQuestion !== undefined && totalQuestions !== undefined ? (
        <View style={[tw.mT3, tw.itemsCenter]}>
          <Text style={[tw.textBase, tw.fontSemibold]}>{`Ikibazo cya ${currentQuestion}/${totalQuestions}`}</Text>
        </View>
      ) : null}
    </View>
  );
}
