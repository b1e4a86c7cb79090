import type { AxiosAdapter } from 'axios';

/** The requests a browser sends at one time to one HTTP/1.1 host; the rest wait in its queue. */
export const CONNECTIONS_PER_HOST = 6;

/**
 * An adapter that hands at most `limit` requests at a time to `adapter` and keeps the
 * others back in the order they came. The wrapped adapter arms a request's time-out
 * when it is handed the request, so the time-out measures the service, not the wait
 * for a connection. A slot is freed however the request ends.
 */
export function queuedAdapter(adapter: AxiosAdapter, limit: number = CONNECTIONS_PER_HOST): AxiosAdapter {
  let inFlight = 0;
  const waiting: (() => void)[] = [];

  const slot = (): Promise<void> => {
    if (inFlight < limit) {
      inFlight += 1;
      return Promise.resolve();
    }
    return new Promise((resolve) => waiting.push(resolve));
  };
  // A freed slot passes straight to the first waiting request.
  const release = () => {
    const next = waiting.shift();
    if (next) next();
    else inFlight -= 1;
  };

  return async (config) => {
    await slot();
    try {
      return await adapter(config);
    } finally {
      release();
    }
  };
}
