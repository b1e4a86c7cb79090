import { useEffect, useRef, useState } from 'react';

import { describeError } from '@/services/api';
import { Load } from '@/services/dispatch';
import { showNotice } from '@/services/notice';
import { mapOutcome, type Outcome, type OutcomeMap } from '@/services/outcome';

/**
 * Runs a screen's `load` when the screen is shown and again whenever `key` (what the load
 * depends on, such as the route's `id`) changes; `loading` is on until the newest load has
 * ended. Only the newest load of a screen that is still there counts: its `notice` is shown,
 * then `outcomes` maps it to what the screen draws and where it goes. A load that a newer one
 * replaced, or that ends after the screen is gone, changes nothing, and its requests still
 * waiting for a connection are not sent (the `Load` handed to `load`). A load that rejects, or
 * an entry of `outcomes` that throws, writes one console line and turns `loading` off.
 */
export function useLoad<T extends Outcome>(
  key: string | undefined,
  load: (load: Load) => Promise<T>,
  outcomes: OutcomeMap<T>,
): boolean {
  const [loading, setLoading] = useState(true);
  // The newest render's functions, so that a load reads the parameters as they stand.
  const latest = useRef({ load, outcomes });
  latest.current = { load, outcomes };

  useEffect(() => {
    const running = new Load();
    let undo: void | (() => void);
    setLoading(true);
    const show = (outcome: T) => {
      if (running.ended) return;
      if (outcome.notice) showNotice('Error', outcome.notice);
      undo = mapOutcome(latest.current.outcomes, outcome);
    };
    new Promise<T>((resolve) => resolve(latest.current.load(running)))
      .then(show)
      .catch((error: unknown) => {
        if (!running.ended) console.error('A screen load failed:', describeError(error));
      })
      .finally(() => {
        if (!running.ended) setLoading(false);
      });
    return () => {
      running.end();
      undo?.();
    };
  }, [key]);

  return loading;
}
