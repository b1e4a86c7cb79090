import type { PropsWithChildren, ReactElement } from 'react';
import { StyleSheet, View } from 'react-native';
import Animated, { interpolate, useAnimatedRef, useAnimatedStyle, useScrollViewOffset } from 'react-native-reanimated';

import { useBottomTabOverflow } from '@/hooks/useBottomTabOverflow';
import { useColorScheme } from '@/hooks/useColorScheme';

type Props = PropsWithChildren<{
  headerImage?: ReactElement;
  headerHeight?: number;
}>;

/** Header transform for scroll offset `y`: half-speed translation, stretch when pulled down. */
export function headerTransform(y: number, headerHeight: number) {
  'worklet';
  return [
    { translateY: interpolate(y, [-headerHeight, 0, headerHeight], [-headerHeight / 2, 0, headerHeight * 0.5]) },
    { scale: interpolate(y, [-headerHeight, 0, headerHeight], [2, 1, 1]) },
  ];
}

export default function ParallaxScrollView({ children, headerImage, headerHeight = 250 }: Props) {
  useColorScheme();
  const scrollRef = useAnimatedRef<Animated.ScrollView>();
  const scrollOffset = useScrollViewOffset(scrollRef);
  const bottom = useBottomTabOverflow();
  const headerAnimatedStyle = useAnimatedStyle(() => ({
    transform: headerTransform(scrollOffset.value, headerHeight),
  }));

  return (
    <View style={styles.container}>
      <Animated.ScrollView
        ref={scrollRef}
        scrollEventThrottle={16}
        scrollIndicatorInsets={{ bottom }}
        contentContainerStyle={{ paddingBottom: bottom }}
      >
        <Animated.View
          testID="parallax-header"
          style={[styles.header, { height: headerHeight * 1.75 }, headerAnimatedStyle]}
        >
          {headerImage}
        </Animated.View>
        <View style={styles.content}>{children}</View>
      </Animated.ScrollView>
    </View>
  );
}

const styles = StyleSheet.create({
  container: { flex: 1, backgroundColor: '#FFFFFF', height: '100%' },
  header: { overflow: 'hidden' },
  content: { flex: 1, padding: 32, gap: 16 },
});
