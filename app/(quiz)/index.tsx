import { router, useLocalSearchParams } from 'expo-router';
import { useState } from 'react';
import { View } from 'react-native';

import HeaderBackground from '@/components/HeaderBackground';
import LoadingSpinner from '@/components/LoadingSpinner';
import { Quiz } from '@/components/Quiz';
import { TopBar } from '@/components/TopBar';
import { tw } from '@/constants/tw';
import { useLoad } from '@/hooks/useLoad';
import { useOnePress } from '@/hooks/useOnePress';
import { loadSection } from '@/services/player';
import {
  firstParam,
  givenParams,
  progressPercentage,
  type QuestionData,
  wayBack,
} from '@/services/questions';

type Params = { id?: string; title?: string; quizGroup?: string; mainId?: string; mainUrl?: string };

/** Plays one section: its unanswered questions, one at a time, then its result. */
export default function QuizScreen() {
  const params = useLocalSearchParams<Params>();
  const [id, title, quizGroup, mainId, mainUrl] = [
    params.id,
    params.title,
    params.quizGroup,
    params.mainId,
    params.mainUrl,
  ].map(firstParam);
  const [questionData, setQuestionData] = useState<QuestionData | null>(null);
  const [place, setPlace] = useState(0);

  const openResult = () =>
    router.push({ pathname: '/(quiz)/success', params: givenParams({ quizGroupId: id, quizGroup, mainId, mainUrl }) });
  const finish = useOnePress(() => {
    openResult();
    return true;
  });
  const openCategory = () => router.push(wayBack(mainId, mainUrl));

  // A new section loads only when `id` changes; the other parameters are read as they stand.
  // Every outcome but `play` leaves nothing to play.
  const show = (questions: QuestionData | null) => {
    setQuestionData(questions);
    setPlace(0);
  };
  const loading = useLoad(id, () => loadSection(id, title), {
    play: (outcome) => show(outcome.questionData),
    back: () => {
      show(null);
      if (router.canGoBack()) router.back();
      else router.replace('/(tabs)');
    },
    signIn: () => {
      show(null);
      router.push('/(auth)');
    },
    result: () => {
      show(null);
      const timer = setTimeout(openResult, 0);
      return () => clearTimeout(timer);
    },
    stay: () => show(null),
  });

  if (loading) {
    return <LoadingSpinner />;
  }
  if (!questionData || questionData.questions.length === 0) return null;

  const shown = questionData.questions[place];
  return (
    <View style={tw.flex1}>
      <HeaderBackground style={[tw.flexCol, tw.wFull, tw.pX4, tw.pT16, tw.pB10]}>
        <TopBar
          title={title ?? ''}
          currentQuestion={shown?.questionNumber}
          totalQuestions={questionData.totalQuestions}
          progressPercentage={progressPercentage(shown?.questionNumber, questionData.totalQuestions)}
          onBackPress={openCategory}
        />
      </HeaderBackground>
      <Quiz questionData={questionData} onFinish={finish} onQuestionChange={setPlace} />
    </View>
  );
}
