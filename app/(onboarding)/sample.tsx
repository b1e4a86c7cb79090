import { router } from 'expo-router';
import { Fragment, useState } from 'react';
import { ImageBackground, ScrollView, TouchableOpacity, View } from 'react-native';

import ActionBar, { actionButtonStyle } from '@/components/ActionBar';
import { CustomText } from '@/components/CustomText';
import Explanation from '@/components/Explanation';
import { highlightHint, markOption } from '@/components/marking';
import OptionRow from '@/components/OptionRow';
import { tw } from '@/constants/tw';
import type { QuestionData, QuizQuestion } from '@/services/questions';

// The built-in question has the text id "1"; the service's questions have numbers.
type SampleQuizQuestion = Omit<QuizQuestion, 'id'> & { id: string };

export const questionData: Omit<QuestionData, 'questions'> & { questions: SampleQuizQuestion[] } = {
  category: 'Ntibavuga - Bavuga',
  categoryAnswer: 'IGISUBIZO',
  totalQuestions: 1,
  questions: [
    {
      questionNumber: 1,
      id: '1',
      questionText: 'Nkeneye ubusobanuro buhagije.',
      hint: 'ubusobanuro',
      options: [
        { id: 'A', order: 'A', text: 'Nkeneye ibisobanuro bihagije.' },
        { id: 'B', order: 'B', text: 'Nkeneye ubusobanuro butubutse.' },
        { id: 'C', order: 'C', text: 'Nkeneye ubusobanuro bwinshi.' },
        { id: 'D', order: 'D', text: "Nta gisubizo cy'ukuri kirimo." },
      ],
      correctAnswer: 'A',
      explanation:
        'Ijambo "ubusobanuro" ryakoreshejwe mu buryo butari bwo kuko ritabaho mu Kinyarwanda kiboneye. Ubusanzwe hakoreshwa ijambo “ibisobanuro” rikaba ubwinshi bw’ijambo “igisobanuro.” "Ubusobanuro" ni ubwinshi budasanzweho; bukomatanya ariko bukagaya bunanenga ikivugwa.',
    },
  ],
};

const headingStyle = [tw.textLg, tw.fontSemibold, tw.textCenter, tw.uppercase];
const optionTextStyle = { fontSize: 16 };
const explanationStyle = [{ fontSize: 16 }, tw.fontNormal, tw.textJustify];

/** A built-in sample question, marked like the question player, with no account and no service. */
export default function SampleScreen() {
  const [chosen, setChosen] = useState<string | null>(null);
  const [answered, setAnswered] = useState(false);
  const question = questionData.questions[0];

  const choose = (id: string) => {
    if (!answered) setChosen(id);
  };

  const confirmOrFinish = () => {
    if (!answered) setAnswered(true);
    else router.push('/(onboarding)/welcome');
  };

  return (
    <View style={[tw.bgWhite, tw.flex1]}>
      <View style={[tw.bgWhite, tw.pX5, tw.pT20]}>
        <ImageBackground
          source={require('@/assets/images/umugongo-onboard.png')}
          resizeMode="cover"
          style={[tw.wFull, { height: 80, borderRadius: 24 }, tw.itemsCenter, tw.justifyCenter]}
          imageStyle={{ borderRadius: 24 }}
        >
          <View style={[tw.flexRow, tw.wFull, tw.p4]}>
            {/* flex 1: a text only as wide as itself cannot be centred in the row */}
            <CustomText style={[tw.flex1, tw.textLg, tw.fontBold, tw.textCenter, tw.uppercase]}>
              Urugero rw&apos;ibibazo
            </CustomText>
          </View>
        </ImageBackground>
      </View>
      <View style={tw.flex1}>
        <ScrollView contentContainerStyle={{ paddingBottom: 100 }}>
          <View style={[tw.flex1, tw.pT5, { borderTopLeftRadius: 27, borderTopRightRadius: 27 }]}>
            <View style={[tw.pX4, tw.mB4]}>
              <CustomText style={headingStyle}>{questionData.category}</CustomText>
            </View>
            <View style={[tw.pX5, tw.mB4]}>
              <View style={[tw.flexRow, tw.bgGray100, tw.p3, tw.mB2, tw.roundedLg, tw.itemsStart]}>
                <CustomText style={[tw.textSm, tw.fontBold, tw.bgWhite, tw.p3, tw.roundedLg, tw.mR2]}>
                  {question.questionNumber}
                </CustomText>
                <CustomText testID="question-text" style={[tw.flex1, tw.textSm, tw.fontBold, tw.bgTransparent]}>
                  {highlightHint(question.questionText, question.hint)}
                </CustomText>
              </View>
            </View>
            <View style={[tw.pX4, tw.mB4]}>
              <CustomText style={headingStyle}>{questionData.categoryAnswer}</CustomText>
            </View>
            <View style={tw.pX5}>
              {question.options.map((option) => (
                <Fragment key={option.id}>
                  <OptionRow
                    option={option}
                    marking={markOption(option.id, chosen, answered, question.correctAnswer)}
                    onPress={() => choose(option.id)}
                    letterStyle={tw.p3}
                    letterBoxed
                    textStyle={optionTextStyle}
                  />
                  {answered && option.id === question.correctAnswer && question.explanation ? (
                    <Explanation title="IGISOBANURO" textStyle={explanationStyle}>
                      {question.explanation}
                    </Explanation>
                  ) : null}
                </Fragment>
              ))}
            </View>
          </View>
        </ScrollView>
      </View>
      <ActionBar>
        <TouchableOpacity
          testID="sample-action"
          disabled={chosen === null}
          onPress={confirmOrFinish}
          style={actionButtonStyle}
        >
          <CustomText style={[tw.textWhite, tw.fontSemibold]}>{answered ? 'Rangiza Urugero' : 'Emeza'}</CustomText>
        </TouchableOpacity>
      </ActionBar>
    </View>
  );
}
