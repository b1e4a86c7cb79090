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
  const loading = useLoad(id, (load) => loadSection(id, title, load), {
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
  const playing = questionData && questionData.questions.length > 0 ? questionData : null;
  const shown = playing?.questions[place];
  const progress = playing && {
    currentQuestion: shown?.questionNumber,
    totalQuestions: playing.totalQuestions,
    progressPercentage: progressPercentage(shown?.questionNumber, playing.totalQuestions),
  };
  // A load that ends with nothing to play (a failure, or on its way elsewhere) keeps the header
  // and its back arrow: the program has no back button of its own.
  return (
    <View style={tw.flex1}>
      <HeaderBackground style={[tw.flexCol, tw.wFull, tw.pX4, tw.pT16, tw.pB10]}>
        <TopBar title={title ?? ''} onBackPress={openCategory} {...progress} />
      </HeaderBackground>
      {playing ? <Quiz questionData={playing} onFinish={finish} onQuestionChange={setPlace} /> : null}
    </View>
  );
}
