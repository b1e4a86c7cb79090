import { useEffect, useRef, useState } from 'react';

import { showNotice } from '@/services/notice';
import type { Outcome } from '@/services/outcome';

/**
 * Runs a screen's `load` when the screen is shown and again whenever `key` (what the load
 * depends on, such as the route's `id`) changes; `loading` is on until the newest load has
 * ended. Only the newest load of a screen that is still there counts: its `notice` is shown,
 * then `onOutcome` maps it to what the screen draws and where it goes; a load that a newer one
 * replaced, or that ends after the screen is gone, changes nothing. What `onOutcome` returns
 * runs when its load is replaced or the screen goes (a timer to clear).
 */
export function useLoad<T extends Outcome>(
  key: string | undefined,
  load: () => Promise<T>,
  onOutcome: (outcome: T) => void | (() => void),
): boolean {
  const [loading, setLoading] = useState(true);
  // The newest render's functions, so that a load reads the parameters as they stand.
  const latest = useRef({ load, onOutcome });
  latest.current = { load, onOutcome };

  useEffect(() => {
    let current = true;
    let undo: void | (() => void);
    setLoading(true);
    latest.current.load().then((outcome) => {
      if (!current) return;
      if (outcome.notice) showNotice('Error', outcome.notice);
      undo = latest.current.onOutcome(outcome);
      setLoading(false);
    });
    return () => {
      current = false;
      undo?.();
    };
  }, [key]);

  return loading;
}
