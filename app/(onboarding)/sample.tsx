import { router } from 'expo-router';
import { Fragment, useState } from 'react';
import { ImageBackground, ScrollView, TouchableOpacity, View } from 'react-native';

import { CustomText } from '@/components/CustomText';
import { highlightHint, markOption } from '@/components/marking';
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
              {question.options.map((option) => {
                const marking = markOption(option.id, chosen, answered, question.correctAnswer);
                return (
                  <Fragment key={option.id}>
                    <TouchableOpacity
                      testID={`option-${option.id}`}
                      onPress={() => choose(option.id)}
                      style={[tw.p2, tw.mB2, tw.roundedLg, tw.flexRow, tw.itemsCenter, marking.row]}
                    >
                      <View style={[tw.mR2, tw.p3, tw.roundedLg, marking.letter]}>
                        <CustomText style={tw.fontBold}>{option.order}</CustomText>
                      </View>
                      <View style={[tw.flex1, tw.flexRow, tw.justifyBetween, tw.itemsCenter]}>
                        <CustomText style={{ fontSize: 16 }}>{option.text}</CustomText>
                        {marking.badge ? (
                          <CustomText
                            style={[tw.textBlack, tw.fontBold, marking.badge.style, tw.p2, tw.roundedLg]}
                          >
                            {marking.badge.text}
                          </CustomText>
                        ) : null}
                      </View>
                    </TouchableOpacity>
                    {answered && option.id === question.correctAnswer && question.explanation ? (
                      <View testID="explanation" style={[tw.p3, tw.bgGray100, tw.roundedLg, tw.mY2]}>
                        <CustomText
                          style={[tw.textLg, tw.bgWhite, tw.p3, tw.roundedLg, tw.mB2, tw.textCenter, tw.uppercase]}
                        >
                          IGISOBANURO
                        </CustomText>
                        <CustomText style={[{ fontSize: 16 }, tw.fontNormal, tw.textJustify]}>
                          {question.explanation}
                        </CustomText>
                      </View>
                    ) : null}
                  </Fragment>
                );
              })}
            </View>
          </View>
        </ScrollView>
      </View>
      <View style={[tw.absolute, tw.bottom0, tw.wFull, tw.bgWhite, tw.p5, tw.itemsCenter]}>
        <TouchableOpacity
          testID="sample-action"
          disabled={chosen === null}
          onPress={confirmOrFinish}
          style={[tw.wFull, tw.bgPrimary, tw.p3, tw.roundedFull, tw.itemsCenter]}
        >
          <CustomText style={[tw.textWhite, tw.fontSemibold]}>{answered ? 'Rangiza Urugero' : 'Emeza'}</CustomText>
        </TouchableOpacity>
      </View>
    </View>
  );
}
