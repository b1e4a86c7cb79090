import { router, useLocalSearchParams } from 'expo-router';
import { useState } from 'react';
import { View } from 'react-native';

import { CustomText } from '@/components/CustomText';
import ShareBar from '@/components/ShareBar';
import QuizSuccessCard from '@/components/QuizSuccessCard';
import { tw } from '@/constants/tw';
import { useLoad } from '@/hooks/useLoad';
import { useOnePress } from '@/hooks/useOnePress';
import { useOnShow } from '@/hooks/useOnShow';
import { firstParam, wayBack } from '@/services/questions';
import { loadResult, retrySection } from '@/services/result';

type Params = { quizGroupId?: string; quizGroup?: string; mainId?: string; mainUrl?: string };

/** The result of a section: the learner's score from the service, the way back and "Subiramo". */
export default function QuizResultScreen() {
  const params = useLocalSearchParams<Params>();
  const [sectionId, quizGroup] = [params.quizGroupId, params.quizGroup].map(firstParam);
  // The way back is known from the start, whatever the load does.
  const [back] = useState(() => wayBack(firstParam(params.mainId), firstParam(params.mainUrl)));
  const [score, setScore] = useState(0);
  // null until the section's questions are loaded: "Subiramo" then has nothing to reset.
  const [questionIds, setQuestionIds] = useState<number[] | null>(null);

  const loading = useLoad(sectionId, (load) => loadResult(sectionId, load), {
    show: ({ result }) => {
      setScore(result.score);
      setQuestionIds(result.questionIds);
    },
    stay: () => setQuestionIds(null),
  });

  const openCategory = () => router.push(back);
  const onShow = useOnShow();
  const retry = useOnePress(async () => {
    // A deletion that ends after the learner has gone on opens nothing over where they are.
    if (!(await retrySection(loading ? null : questionIds)) || !onShow.current) return false;
    openCategory();
    return true;
  });

  const name = quizGroup ?? '';
  return (
    <QuizSuccessCard
      title={name}
      subtitle={`Urangije ${name.toLowerCase()}, komeza ku kindi gice gikurikiraho`}
      buttonText="Komeza →"
      onButtonPress={openCategory}
      onSecondaryButtonPress={retry}
    >
      <View style={[tw.flexRow, tw.justifyBetween]}>
        <CustomText>Amanota</CustomText>
        <CustomText testID="result-score">{`${score}%`}</CustomText>
      </View>
      <ShareBar percent={score} />
    </QuizSuccessCard>
  );
}
