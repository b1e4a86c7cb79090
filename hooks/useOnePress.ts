import { useFocusEffect } from 'expo-router';
import { useCallback, useRef } from 'react';

/**
 * Wraps a screen's action so that presses while it runs are ignored. An action
 * that resolves true has navigated away: the lock then holds until the screen
 * is focused again, so a press during the navigation cannot push a second screen.
 */
export function useOnePress(action: () => boolean | Promise<boolean>): () => Promise<void> {
  const running = useRef(false);
  useFocusEffect(
    useCallback(() => {
      running.current = false;
    }, []),
  );
  return async () => {
    if (running.current) return;
    running.current = true;
    let left = false;
    try {
      left = await action();
    } finally {
      if (!left) running.current = false;
    }
  };
}
