import { useFocusEffect } from 'expo-router';
import { type RefObject, useCallback, useRef } from 'react';

/** Whether the screen is the one on show now, for work that ends after the screen may have been left. */
export function useOnShow(): RefObject<boolean> {
  const onShow = useRef(false);
  useFocusEffect(
    useCallback(() => {
      onShow.current = true;
      return () => {
        onShow.current = false;
      };
    }, []),
  );
  return onShow;
}
