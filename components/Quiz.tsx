import { router } from 'expo-router';
import { Fragment, useRef, useState } from 'react';
import { Animated, ScrollView, Text, View } from 'react-native';

import ActionBar, { actionButtonStyle } from '@/components/ActionBar';
import { Button } from '@/components/Button';
import { CustomText } from '@/components/CustomText';
import Explanation from '@/components/Explanation';
import { highlightHint, markOption } from '@/components/marking';
import OptionRow from '@/components/OptionRow';
import { tw } from '@/constants/tw';
import { confirmAnswer } from '@/services/player';
import { explanationPieces, type QuestionData, questionHeading } from '@/services/questions';

type QuizProps = {
  questionData: QuestionData;
  /** "Rangiza ibibazo" on the last question. */
  onFinish: () => void;
  /** The new place (from 0) once the player has moved on. */
  onQuestionChange?: (place: number) => void;
};

const FADE_MS = 300;
const topCorners = { borderTopLeftRadius: 27, borderTopRightRadius: 27 };
const headingStyle = [tw.textLg, tw.fontNormal, tw.uppercase, tw.wFull, tw.textCenter];

const letterStyle = tw.p4;
const optionTextStyle = [tw.textBase, tw.textSm, tw.flexShrink];
const explanationStyle = [tw.textBase, tw.textCenter, tw.fontBold, tw.textJustify];

// The pieces after the first are nested platform texts, drawn bold.
function explanationText(text: string) {
  const [first, ...rest] = explanationPieces(text);
  return (
    <>
      {first}
      {rest.map((piece, i) => (
        <Text key={i} style={tw.fontBold}>
          {piece}
        </Text>
      ))}
    </>
  );
}

/** Plays the questions of `questionData` one at a time: choose, confirm, see the marking, go on. */
export function Quiz({ questionData, onFinish, onQuestionChange }: QuizProps) {
  const [place, setPlace] = useState(0);
  const [choice, setChoice] = useState<string | null>(null);
  const [answered, setAnswered] = useState(false);
  // While the answer is posted nothing can be chosen or confirmed again; the ref
  // also stops a second press that comes before the next render.
  const [sending, setSending] = useState(false);
  const sendingRef = useRef(false);
  const opacity = useRef(new Animated.Value(1)).current;

  const question = questionData.questions[place];
  const isLast = place >= questionData.questions.length - 1;

  const choose = (id: string) => {
    if (!answered && !sendingRef.current) setChoice(id);
  };

  const confirm = async () => {
    if (choice === null || sendingRef.current) return;
    sendingRef.current = true;
    setSending(true);
    try {
      const outcome = await confirmAnswer(question, choice);
      if (outcome.next === 'signIn') router.push('/(auth)');
      if (outcome.next === 'answered') setAnswered(true);
    } finally {
      sendingRef.current = false;
      setSending(false);
    }
  };

  // A second press while the question fades out would restart the fade over the next question;
  // once it is shown, its own "Komeza →" may cut its fade-in short.
  const fadingOutRef = useRef(false);
  const moveOn = () => {
    if (fadingOutRef.current) return;
    fadingOutRef.current = true;
    const next = place + 1;
    Animated.timing(opacity, { toValue: 0, duration: FADE_MS, useNativeDriver: false }).start(() => {
      fadingOutRef.current = false;
      setPlace(next);
      setChoice(null);
      setAnswered(false);
      Animated.timing(opacity, { toValue: 1, duration: FADE_MS, useNativeDriver: false }).start();
      onQuestionChange?.(next);
    });
  };

  const label = !answered ? 'Emeza' : isLast ? 'Rangiza ibibazo' : 'Komeza →';
  const press = !answered ? confirm : isLast ? onFinish : moveOn;

  return (
    <View style={[tw.flex1, tw.bgWhite, topCorners]}>
      <ScrollView contentContainerStyle={{ paddingBottom: 100 }}>
        <Animated.View testID="question-fade" style={[tw.flex1, tw.pT5, topCorners, { opacity }]}>
          {question ? (
            <>
              <View style={[tw.pX4, tw.itemsCenter, tw.mB4]}>
                <CustomText style={headingStyle}>{questionHeading(questionData.category)}</CustomText>
              </View>
              <View style={[tw.pX5, tw.mB4]}>
                <View style={[tw.bgGray100, tw.p3, tw.mB2, tw.roundedLg, tw.flexRow, tw.justifyCenter, tw.itemsCenter]}>
                  <View style={tw.mR4}>
                    <CustomText style={[tw.roundedLg, tw.textSm, tw.fontBold, tw.bgTransparent]}>
                      {question.questionNumber}
                    </CustomText>
                  </View>
                  <View style={tw.flex1}>
                    <CustomText testID="question-text" style={[tw.roundedLg, tw.textSm, tw.bgTransparent]}>
                      {highlightHint(question.questionText, question.hint)}
                    </CustomText>
                  </View>
                </View>
              </View>
              <View style={[tw.pX4, tw.itemsCenter, tw.mB4]}>
                <CustomText style={headingStyle}>{questionData.categoryAnswer}</CustomText>
              </View>
              <View style={tw.pX5}>
                {question.options.map((option) => {
                  const marking = markOption(option.id, choice, answered, question.correctAnswer);
                  return (
                    <Fragment key={option.id}>
                      <OptionRow
                        option={option}
                        marking={marking}
                        disabled={sending}
                        onPress={() => choose(option.id)}
                        letterStyle={letterStyle}
                        textStyle={optionTextStyle}
                        wrap
                      />
                      {answered && option.id === question.correctAnswer && question.explanation !== '' ? (
                        <Explanation title="Igisobanuro" textStyle={explanationStyle}>
                          {explanationText(question.explanation)}
                        </Explanation>
                      ) : null}
                    </Fragment>
                  );
                })}
              </View>
            </>
          ) : null}
        </Animated.View>
      </ScrollView>
      <ActionBar>
        <Button
          testID="quiz-action"
          disabled={!answered && (choice === null || sending)}
          onPress={press}
          style={actionButtonStyle}
        >
          <CustomText style={[tw.textWhite, tw.fontSemibold]}>{label}</CustomText>
        </Button>
      </ActionBar>
    </View>
  );
}
