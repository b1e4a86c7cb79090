import { type Href, router } from 'expo-router';
import { View } from 'react-native';
import {
  type HandlerStateChangeEvent,
  PanGestureHandler,
  type PanGestureHandlerEventPayload,
  State,
} from 'react-native-gesture-handler';

import { OnboardingLayout, type OnboardingLayoutProps } from '@/components/OnboardingLayout';
import { tw } from '@/constants/tw';

/** Drags of at most this many pixels either way are ignored. */
const SWIPE_THRESHOLD = 50;

type SwipeAction = 'next' | 'back' | null;

/** What a pan gesture does when its state changes: only an ended drag past the threshold counts. */
function swipeAction(state: State, translationX: number): SwipeAction {
  if (state !== State.END) return null;
  if (translationX < -SWIPE_THRESHOLD) return 'next';
  if (translationX > SWIPE_THRESHOLD) return 'back';
  return null;
}

type Props = Omit<OnboardingLayoutProps, 'onSkipPress' | 'onNextPress' | 'totalPages'> & { next: Href };

/** One of the six topic screens: the layout, "Harenge" to sign-in, and the horizontal swipe. */
export function TopicScreen({ next, ...layout }: Props) {
  const goNext = () => router.push(next);

  const onHandlerStateChange = ({ nativeEvent }: HandlerStateChangeEvent<PanGestureHandlerEventPayload>) => {
    const action = swipeAction(nativeEvent.state, nativeEvent.translationX);
    if (action === 'next') goNext();
    else if (action === 'back') router.back();
  };

  return (
    <PanGestureHandler testID="topic-swipe" onHandlerStateChange={onHandlerStateChange}>
      <View style={tw.flex1}>
        <OnboardingLayout
          {...layout}
          totalPages={6}
          onSkipPress={() => router.push('/(auth)')}
          onNextPress={goNext}
        />
      </View>
    </PanGestureHandler>
  );
}
