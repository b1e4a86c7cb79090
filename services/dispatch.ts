import { AxiosError, type AxiosAdapter, type InternalAxiosRequestConfig } from 'axios';

/** The requests a browser sends at one time to one HTTP/1.1 host; the rest wait in its queue. */
export const CONNECTIONS_PER_HOST = 6;

let lastOrder = 0;

/** The loads that have not ended yet, for `endEveryLoad`. */
const liveLoads = new Set<Load>();

/**
 * One load of a screen, handed down to its requests: a newer load's requests are sent
 * before an older one's, and a load that has ended (its screen is gone, or a newer load
 * replaced it) sends none of its requests still waiting.
 */
export class Load {
  /** Its place in time: a later load has a larger one. */
  readonly order = ++lastOrder;
  private readonly controller = new AbortController();

  constructor() {
    liveLoads.add(this);
  }

  get ended(): boolean {
    return this.controller.signal.aborted;
  }

  end(): void {
    liveLoads.delete(this);
    this.controller.abort();
  }

  onEnd(listener: () => void): () => void {
    const { signal } = this.controller;
    signal.addEventListener('abort', listener, { once: true });
    return () => signal.removeEventListener('abort', listener);
  }
}

/** Ends every load that is still running (log-out: nothing of the learner before it goes on). */
export function endEveryLoad(): void {
  for (const load of [...liveLoads]) load.end();
}

declare module 'axios' {
  interface AxiosRequestConfig {
    /** The load the request belongs to; a request without one is a load of its own. */
    load?: Load;
  }
}

/** A request that timed out: what is left of its load fails the same way, at once. */
function isTimeout(error: unknown): error is AxiosError {
  return (
    error instanceof AxiosError &&
    !error.response &&
    (error.code === AxiosError.ETIMEDOUT || error.code === AxiosError.ECONNABORTED)
  );
}

type Waiting = { config: InternalAxiosRequestConfig; send: () => void; fail: (error: unknown) => void };
/** One load's waiting requests, in the order they came, and the end of its watch on the load. */
type Line = { requests: Waiting[]; unwatch: () => void };

/**
 * An adapter that hands at most `limit` requests at a time to `adapter`. The wrapped
 * adapter arms a request's time-out when it is handed the request, so the time-out
 * measures the service, not the wait for a connection. A freed slot goes to the newest
 * load's first waiting request. Once a request of a load times out, the load's requests
 * still waiting, and any it sends later, fail with the same time-out; a load that ended
 * sends nothing more.
 */
export function queuedAdapter(adapter: AxiosAdapter, limit: number = CONNECTIONS_PER_HOST): AxiosAdapter {
  let inFlight = 0;
  const lines = new Map<number, Line>();
  const timedOut = new WeakMap<Load, AxiosError>();

  const take = (order: number): Waiting[] => {
    const line = lines.get(order);
    if (!line) return [];
    lines.delete(order);
    line.unwatch();
    return line.requests;
  };

  const release = () => {
    let newest: number | undefined;
    for (const order of lines.keys()) if (newest === undefined || order > newest) newest = order;
    if (newest === undefined) {
      inFlight -= 1;
      return;
    }
    const line = lines.get(newest)!;
    const next = line.requests.shift()!;
    if (line.requests.length === 0) take(newest);
    next.send();
  };

  const sameTimeout = (cause: AxiosError, config: InternalAxiosRequestConfig) =>
    new AxiosError(cause.message, cause.code, config);
  const ended = (config: InternalAxiosRequestConfig) =>
    new AxiosError('The load ended before the request was sent.', AxiosError.ERR_CANCELED, config);

  return (config) => {
    const load = config.load;
    const order = load?.order ?? ++lastOrder;
    const cause = load && timedOut.get(load);
    if (cause) return Promise.reject(sameTimeout(cause, config));
    if (load?.ended) return Promise.reject(ended(config));

    return new Promise((resolve, reject) => {
      const send = () => {
        adapter(config)
          .then(resolve, (error: unknown) => {
            if (load && isTimeout(error) && !timedOut.has(load)) {
              timedOut.set(load, error);
              for (const request of take(order)) request.fail(sameTimeout(error, request.config));
            }
            reject(error);
          })
          .finally(release);
      };
      if (inFlight < limit) {
        inFlight += 1;
        send();
        return;
      }
      let line = lines.get(order);
      if (!line) {
        const unwatch = load ? load.onEnd(() => take(order).forEach((r) => r.fail(ended(r.config)))) : () => {};
        line = { requests: [], unwatch };
        lines.set(order, line);
      }
      line.requests.push({ config, send, fail: reject });
    });
  };
}
