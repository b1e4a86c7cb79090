import { AxiosError, type AxiosAdapter, type AxiosResponse, type InternalAxiosRequestConfig } from 'axios';

/** The requests a browser sends at one time to one HTTP/1.1 host; the rest wait in its queue. */
export const CONNECTIONS_PER_HOST = 6;

/** At most this many icon downloads go at once, so the learner's own requests always find a connection. */
export const ICONS_AT_ONCE = 2;

/**
 * A request of an older load that has had no answer for this long while a newer load waits
 * for a connection is taken back and sent again later: far beyond any round trip, so what it
 * waits for is silence.
 */
export const SILENCE_MS = 2000;

let lastOrder = 0;

/** The loads that have not ended yet, for `endEveryLoad`. */
const liveLoads = new Set<Load>();

/**
 * One load of a screen, handed down to its requests: a newer load's requests are sent
 * before an older one's, and a load that has ended (its screen is gone, or a newer load
 * replaced it) sends none of its requests still waiting and gives up those under way.
 */
export class Load {
  /** Its place in time: a later load has a larger one. */
  readonly order = ++lastOrder;
  private readonly listeners = new Set<() => void>();
  private over = false;
  private controller: AbortController | undefined;

  constructor() {
    liveLoads.add(this);
  }

  get ended(): boolean {
    return this.over;
  }

  /** Aborted when the load ends: for a request of the load that goes outside the queue. */
  get signal(): AbortSignal {
    this.controller ??= new AbortController();
    if (this.over) this.controller.abort();
    return this.controller.signal;
  }

  end(): void {
    if (this.over) return;
    this.over = true;
    liveLoads.delete(this);
    this.controller?.abort();
    for (const listener of [...this.listeners]) listener();
    this.listeners.clear();
  }

  /** Calls `listener` once when the load ends; the function returned stops the watch. */
  onEnd(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }
}

/** Ends every load that is still running (log-out: nothing of the learner before it goes on). */
export function endEveryLoad(): void {
  for (const load of [...liveLoads]) load.end();
}

/** How a request ended, for the count of time-outs in a row. */
export type Ending = 'answered' | 'timedOut' | 'other';

/** One request to hand to the host. */
export type Job<T> = {
  /** Sends the request; `signal` aborts it. */
  run: (signal: AbortSignal) => Promise<T>;
  /** Its load; a request without one is a load of its own (an icon's is the drawing of the icon). */
  load?: Load;
  /** An icon download: sent last, at most `ICONS_AT_ONCE` at a time, outside the count of time-outs. */
  icon?: boolean;
  /** How it ended; a request that never says counts as neither answered nor timed out. */
  ending?: (outcome: { error: unknown } | { value: T }) => Ending;
  /** The failure of a request whose load ended. */
  ended: () => unknown;
  /** The failure of a request given up because the service stopped answering (`cause`: a time-out). */
  timedOut?: (cause: unknown) => unknown;
};

type Waiting = {
  job: Job<unknown>;
  load: Load;
  settle: (outcome: { error: unknown } | { value: unknown }) => void;
  /** Set while it is with the host. */
  flight?: Flight;
  /** When it was first sent, for one taken back: its silence goes on when it is sent again. */
  sentAt?: number;
};

type Flight = {
  waiting: Waiting;
  controller: AbortController;
  /** When the request was first sent without an answer since. */
  startedAt: number;
  /** Why the queue aborted it: taken back for a newer load, its load ended, or the service went silent. */
  stop?: 'takenBack' | 'ended' | 'givenUp';
};

/**
 * The requests to one host: at most `limit` with it at a time. A freed connection goes to the
 * newest load's first waiting request, icon downloads last. A load that ends sends nothing
 * more and aborts what it has under way.
 *
 * A lost request costs only itself; the service counts as not answering only after `limit`
 * time-outs in a row with no answer between them. Then what waits or is under way for the
 * loads that timed out fails at once with the time-out, and one request at a time goes out as
 * a probe: its answer sends everything waiting, its time-out fails everything waiting.
 */
export class HostQueue {
  private readonly inFlight = new Set<Flight>();
  private readonly lines = new Map<number, Waiting[]>();
  private readonly icons: Waiting[] = [];
  private timeoutsInRow = 0;
  private readonly silentLoads = new Set<Load>();
  private silent = false;
  private probe: Flight | undefined;
  private silenceTimer: ReturnType<typeof setTimeout> | undefined;
  /** The time-out that the requests given up fail with. */
  private lastTimeout: unknown;
  /** Requests sent outside the queue (`outside`) still under way: they hold connections too. */
  private outsideInFlight = 0;

  constructor(private readonly limit: number = CONNECTIONS_PER_HOST) {}

  send<T>(job: Job<T>): Promise<T> {
    const own = !job.load;
    const load = job.load ?? new Load();
    if (load.ended) return Promise.reject(job.ended());
    const sent = new Promise<T>((resolve, reject) => {
      const waiting: Waiting = {
        job: job as Job<unknown>,
        load,
        settle: (outcome) => {
          unwatch();
          if ('value' in outcome) resolve(outcome.value as T);
          else reject(outcome.error);
        },
      };
      const unwatch = load.onEnd(() => this.drop(waiting));
      this.wait(waiting);
      this.pump();
    });
    return own ? sent.finally(() => load.end()) : sent;
  }

  /**
   * A request that goes outside the queue, at once: it is never held back, but while it is
   * under way the queue hands the host one request fewer, and it counts as the newest load
   * for the connections that an older load's silence holds.
   */
  outside<T>(run: () => Promise<T>): Promise<T> {
    this.outsideInFlight += 1;
    this.watchSilence();
    return run().finally(() => {
      this.outsideInFlight -= 1;
      this.pump();
    });
  }

  /** Puts a request in line; `first` for one taken back, which keeps its place. */
  private wait(waiting: Waiting, first = false): void {
    const line = waiting.job.icon ? this.icons : (this.lines.get(waiting.load.order) ?? []);
    if (first) line.unshift(waiting);
    else line.push(waiting);
    if (!waiting.job.icon) this.lines.set(waiting.load.order, line);
  }

  private take(order: number): Waiting[] {
    const line = this.lines.get(order) ?? [];
    this.lines.delete(order);
    return line;
  }

  /** The load of `waiting` ended: it fails now, and is aborted when it is with the host. */
  private drop(waiting: Waiting): void {
    if (waiting.flight) {
      this.abort(waiting.flight, 'ended');
      return;
    }
    const line = waiting.job.icon ? this.icons : this.lines.get(waiting.load.order);
    const place = line?.indexOf(waiting) ?? -1;
    if (line && place !== -1) line.splice(place, 1);
    if (line?.length === 0 && !waiting.job.icon) this.lines.delete(waiting.load.order);
    waiting.settle({ error: waiting.job.ended() });
  }

  private abort(flight: Flight, stop: NonNullable<Flight['stop']>): void {
    if (flight.stop === 'ended') return;
    flight.stop = stop;
    flight.controller.abort();
  }

  private newestOrder(): number | undefined {
    let newest: number | undefined;
    for (const order of this.lines.keys()) if (newest === undefined || order > newest) newest = order;
    return newest;
  }

  private next(): Waiting | undefined {
    const newest = this.newestOrder();
    if (newest !== undefined && !this.probe) {
      const line = this.lines.get(newest)!;
      const waiting = line.shift()!;
      if (line.length === 0) this.lines.delete(newest);
      return waiting;
    }
    const iconsInFlight = [...this.inFlight].filter((flight) => flight.waiting.job.icon).length;
    return iconsInFlight < ICONS_AT_ONCE ? this.icons.shift() : undefined;
  }

  private pump(): void {
    while (this.inFlight.size + this.outsideInFlight < this.limit) {
      const waiting = this.next();
      if (!waiting) break;
      this.start(waiting);
    }
    this.watchSilence();
  }

  private start(waiting: Waiting): void {
    const flight: Flight = { waiting, controller: new AbortController(), startedAt: waiting.sentAt ?? Date.now() };
    waiting.flight = flight;
    this.inFlight.add(flight);
    if (this.silent && !waiting.job.icon) this.probe = flight;
    waiting.job.run(flight.controller.signal).then(
      (value) => this.finish(flight, { value }),
      (error: unknown) => this.finish(flight, { error }),
    );
  }

  private finish(flight: Flight, outcome: { error: unknown } | { value: unknown }): void {
    this.inFlight.delete(flight);
    const wasProbe = this.probe === flight;
    if (wasProbe) this.probe = undefined;
    const { waiting } = flight;
    waiting.flight = undefined;
    const { job, load } = waiting;
    if (flight.stop === 'takenBack' && !load.ended) {
      waiting.sentAt = flight.startedAt;
      this.wait(waiting, true);
    } else if (flight.stop === 'takenBack' || flight.stop === 'ended') {
      waiting.settle({ error: job.ended() });
    } else if (flight.stop === 'givenUp') {
      this.giveUp([waiting]);
    } else {
      waiting.settle(outcome);
      const ending = job.icon ? 'other' : (job.ending?.(outcome) ?? 'other');
      if (ending === 'answered') this.answered();
      else if (ending === 'timedOut') this.timedOut(load, 'error' in outcome ? outcome.error : undefined, wasProbe);
    }
    this.pump();
  }

  private answered(): void {
    this.timeoutsInRow = 0;
    this.silentLoads.clear();
    this.silent = false;
  }

  private timedOut(load: Load, cause: unknown, wasProbe: boolean): void {
    this.timeoutsInRow += 1;
    this.silentLoads.add(load);
    this.lastTimeout = cause;
    if (wasProbe) {
      for (const order of [...this.lines.keys()]) this.giveUp(this.take(order));
      return;
    }
    if (this.silent || this.timeoutsInRow < this.limit) return;
    this.silent = true;
    for (const silentLoad of this.silentLoads) this.giveUp(this.take(silentLoad.order));
    for (const flight of this.inFlight) {
      if (this.silentLoads.has(flight.waiting.load) && !flight.waiting.job.icon) this.abort(flight, 'givenUp');
    }
  }

  private giveUp(requests: Waiting[]): void {
    for (const waiting of requests) waiting.settle({ error: waiting.job.timedOut?.(this.lastTimeout) ?? waiting.job.ended() });
  }

  /**
   * While a newer load waits and no connection is free (or the probe holds the service), the
   * request of an older load that has gone longest without an answer is taken back once it
   * has waited `SILENCE_MS`.
   */
  private watchSilence(): void {
    clearTimeout(this.silenceTimer);
    this.silenceTimer = undefined;
    // A request outside the queue that found no connection is newer than any load.
    const newest = this.inFlight.size + this.outsideInFlight > this.limit ? Infinity : this.newestOrder();
    const full = this.inFlight.size + this.outsideInFlight >= this.limit;
    if (newest === undefined || (!full && !this.probe)) return;
    let oldest: Flight | undefined;
    for (const flight of full ? this.inFlight : [this.probe!]) {
      if (flight.stop || flight.waiting.job.icon || flight.waiting.load.order >= newest) continue;
      if (!oldest || flight.startedAt < oldest.startedAt) oldest = flight;
    }
    if (!oldest) return;
    const due = oldest.startedAt + SILENCE_MS - Date.now();
    if (due <= 0) this.abort(oldest, 'takenBack');
    else this.silenceTimer = setTimeout(() => this.watchSilence(), due);
  }
}

declare module 'axios' {
  interface AxiosRequestConfig {
    /** The load the request belongs to; a request without one is a load of its own. */
    load?: Load;
  }
}

/** A request that timed out: no answer came within its time-out. */
function isTimeout(error: unknown): error is AxiosError {
  return (
    error instanceof AxiosError &&
    !error.response &&
    (error.code === AxiosError.ETIMEDOUT || error.code === AxiosError.ECONNABORTED)
  );
}

/**
 * An adapter that hands the requests to `adapter` through `queue`. The wrapped adapter arms a
 * request's time-out when it is handed the request, so the time-out measures the service, not
 * the wait for a connection.
 */
export function queuedAdapter(adapter: AxiosAdapter, queue: HostQueue = new HostQueue()): AxiosAdapter {
  return (config: InternalAxiosRequestConfig) =>
    queue.send<AxiosResponse>({
      load: config.load,
      run: (signal) => adapter({ ...config, signal }),
      ending: (outcome) =>
        'value' in outcome || (outcome.error instanceof AxiosError && outcome.error.response)
          ? 'answered'
          : isTimeout(outcome.error)
            ? 'timedOut'
            : 'other',
      ended: () => new AxiosError('The load ended before the request was answered.', AxiosError.ERR_CANCELED, config),
      timedOut: (cause) =>
        cause instanceof AxiosError
          ? new AxiosError(cause.message, cause.code, config)
          : new AxiosError('The service does not answer.', AxiosError.ECONNABORTED, config),
    });
}
