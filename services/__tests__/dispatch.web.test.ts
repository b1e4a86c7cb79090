import axios, { AxiosError, type AxiosAdapter, type AxiosResponse, type InternalAxiosRequestConfig } from 'axios';

import { endEveryLoad, HostQueue, Load, queuedAdapter, SILENCE_MS } from '../dispatch';
import { testConfig, withTestServer } from './support/testService';

// Runs under jsdom: the requests go through XMLHttpRequest to the loopback test server.

jest.mock('../config', () => require('./support/testService').testConfig);

const server = withTestServer({ otherwise: { status: 200, body: { data: { items: [] } } } });

// An adapter whose requests end only when the test says so, in the order they were handed
// over: answered, refused with a status, timed out, or aborted through their signal.
type End = 'ok' | 'refused' | 'timeout';
function manualAdapter() {
  const started: { url: string; aborted: boolean; end: (how: End) => void }[] = [];
  const adapter: AxiosAdapter = (config: InternalAxiosRequestConfig) =>
    new Promise<AxiosResponse>((resolve, reject) => {
      const response = (status: number) => ({ data: config.url, status, statusText: '', headers: {}, config });
      const request = {
        url: config.url ?? '',
        aborted: false,
        end: (how: End) => {
          if (how === 'ok') resolve(response(200));
          else if (how === 'refused') reject(new AxiosError('refused', 'ERR_BAD_RESPONSE', config, null, response(503)));
          else reject(new AxiosError('timeout of 10000ms exceeded', AxiosError.ECONNABORTED, config));
        },
      };
      config.signal?.addEventListener?.('abort', () => {
        request.aborted = true;
        reject(new AxiosError('canceled', AxiosError.ERR_CANCELED, config));
      });
      started.push(request);
    });
  return {
    adapter,
    started,
    urls: () => started.map((s) => s.url),
    /** The request of `url` sent last. */
    last: (url: string) => started.filter((s) => s.url === url).pop()!,
  };
}

// Lets every settled promise run its handlers (the queue's and the test's).
const settle = async () => {
  for (let i = 0; i < 20; i += 1) await Promise.resolve();
};

describe('the dispatch queue', () => {
  // Each request of `urls` on `send`, read as "<url> ok" or its failure's code or message.
  const sendAll = (send: AxiosAdapter, urls: string[], load?: Load) =>
    urls.map((url) =>
      send({ url, load } as InternalAxiosRequestConfig).then(
        (r) => `${r.data} ok`,
        (e: Error) => (e instanceof AxiosError ? `${url} ${e.code}` : e.message),
      ),
    );
  const queued = (limit: number) => {
    const manual = manualAdapter();
    return { manual, send: queuedAdapter(manual.adapter, new HostQueue(limit)) };
  };

  test('hands over at most `limit` at a time, in the order given; an end of any kind frees a slot', async () => {
    const { manual, send } = queued(2);
    const results = sendAll(send, ['a', 'b', 'c', 'd', 'e'], new Load());
    await settle();
    expect(manual.urls()).toEqual(['a', 'b']);
    manual.started[1].end('refused'); // a failure frees its slot for the next in line
    await settle();
    expect(manual.urls()).toEqual(['a', 'b', 'c']);
    manual.started[0].end('ok');
    manual.started[2].end('timeout');
    await settle();
    expect(manual.urls()).toEqual(['a', 'b', 'c', 'd', 'e']);
    manual.started[3].end('ok');
    manual.started[4].end('ok');
    expect(await Promise.all(results)).toEqual(['a ok', 'b ERR_BAD_RESPONSE', 'c ECONNABORTED', 'd ok', 'e ok']);
  });

  test("the newest load's requests go first, each load's in its own order; a request of no load is the newest", async () => {
    const { manual, send } = queued(1);
    const [older, newer] = [new Load(), new Load()];
    sendAll(send, ['o1'], older);
    sendAll(send, ['o2', 'o3'], older);
    sendAll(send, ['n1', 'n2'], newer);
    sendAll(send, ['press']);
    for (let i = 0; i < 6; i += 1) {
      await settle();
      manual.started[i].end('ok');
    }
    expect(manual.urls()).toEqual(['o1', 'press', 'n1', 'n2', 'o2', 'o3']);
  });

  test("an ended load's requests fail at once: those waiting are never sent, those under way are aborted", async () => {
    const { manual, send } = queued(2);
    const [left, next] = [new Load(), new Load()];
    const results = sendAll(send, ['a', 'b', 'c', 'd'], left);
    await settle();
    left.end();
    expect(await Promise.all(results)).toEqual(['a ERR_CANCELED', 'b ERR_CANCELED', 'c ERR_CANCELED', 'd ERR_CANCELED']);
    expect(manual.started.map((s) => s.aborted)).toEqual([true, true]);
    const later = sendAll(send, ['e'], left);
    const other = sendAll(send, ['f'], next);
    await settle();
    manual.last('f').end('ok');
    expect(await Promise.all([...later, ...other])).toEqual(['e ERR_CANCELED', 'f ok']);
    expect(manual.urls()).toEqual(['a', 'b', 'f']);
  });

  test('endEveryLoad ends every load and every request of no load, waiting or under way', async () => {
    const { manual, send } = queued(2);
    const results = [...sendAll(send, ['a', 'b'], new Load()), ...sendAll(send, ['update']), ...sendAll(send, ['c'], new Load())];
    await settle();
    endEveryLoad();
    expect(await Promise.all(results)).toEqual(['a ERR_CANCELED', 'b ERR_CANCELED', 'update ERR_CANCELED', 'c ERR_CANCELED']);
    expect(manual.urls()).toEqual(['a', 'b']);
  });

  test('one lost request among answered ones costs only itself', async () => {
    const { manual, send } = queued(2);
    const urls = Array.from({ length: 12 }, (_, i) => `q${i}`);
    const results = sendAll(send, urls, new Load());
    for (let i = 0; i < urls.length; i += 1) {
      await settle();
      manual.started[i].end(i === 3 ? 'timeout' : 'ok');
    }
    const outcomes = await Promise.all(results);
    expect(outcomes.filter((o) => !o.endsWith(' ok'))).toEqual(['q3 ECONNABORTED']);
    expect(manual.urls()).toEqual(urls);
  });

  test('as many time-outs in a row as connections give up what waits and what is under way for those loads', async () => {
    const { manual, send } = queued(3);
    const lookups = sendAll(send, ['s1', 's2', 's3', 's4', 's5', 's6', 's7', 's8'], new Load());
    const end = async (url: string, how: End) => {
      manual.last(url).end(how);
      await settle();
    };
    await settle();
    // Two time-outs, then an answer: the count starts again.
    await end('s1', 'timeout');
    await end('s2', 'timeout');
    await end('s3', 'ok');
    await end('s4', 'timeout');
    const newer = sendAll(send, ['n1'], new Load());
    await end('s5', 'timeout');
    expect(manual.urls()).toEqual(['s1', 's2', 's3', 's4', 's5', 's6', 's7', 'n1']);
    await end('s6', 'timeout'); // the third in a row: s7 (under way) and s8 (waiting) fail now
    expect(await Promise.all(lookups)).toEqual([
      's1 ECONNABORTED',
      's2 ECONNABORTED',
      's3 ok',
      ...['s4', 's5', 's6', 's7', 's8'].map((url) => `${url} ECONNABORTED`),
    ]);
    expect(manual.last('s7').aborted).toBe(true);
    expect(manual.urls()).not.toContain('s8');
    // Another load's request under way goes on, and its answer ends the silence.
    await end('n1', 'ok');
    expect(await Promise.all(newer)).toEqual(['n1 ok']);
    const after = sendAll(send, ['x', 'y'], new Load());
    await settle();
    expect(manual.urls().slice(-2)).toEqual(['x', 'y']);
    manual.last('x').end('ok');
    manual.last('y').end('ok');
    await Promise.all(after);
  });

  test('a silent service is probed by one request at a time: an answer sends the rest, a time-out fails them', async () => {
    const { manual, send } = queued(2);
    const silence = sendAll(send, ['s1', 's2'], new Load());
    await settle();
    manual.last('s1').end('timeout');
    manual.last('s2').end('timeout');
    await Promise.all(silence);

    const first = sendAll(send, ['a1', 'a2', 'a3'], new Load());
    await settle();
    expect(manual.urls().slice(2)).toEqual(['a1']); // the probe goes alone
    manual.last('a1').end('timeout');
    expect(await Promise.all(first)).toEqual(['a1 ECONNABORTED', 'a2 ECONNABORTED', 'a3 ECONNABORTED']);

    const second = sendAll(send, ['b1', 'b2', 'b3'], new Load());
    await settle();
    expect(manual.urls().slice(3)).toEqual(['b1']);
    manual.last('b1').end('refused'); // any answer: the service is back
    await settle();
    expect(manual.urls().slice(3)).toEqual(['b1', 'b2', 'b3']);
    manual.last('b2').end('ok');
    manual.last('b3').end('ok');
    expect(await Promise.all(second)).toEqual(['b1 ERR_BAD_RESPONSE', 'b2 ok', 'b3 ok']);
  });

  test("a newer load does not wait behind an older load's silence: the oldest is taken back and sent again in its place", async () => {
    jest.useFakeTimers();
    try {
      const { manual, send } = queued(2);
      const older = sendAll(send, ['o1', 'o2', 'o3'], new Load());
      await settle();
      jest.advanceTimersByTime(SILENCE_MS / 2);
      const newer = sendAll(send, ['n1'], new Load());
      await settle();
      expect(manual.urls()).toEqual(['o1', 'o2']); // not yet silent for long
      jest.advanceTimersByTime(SILENCE_MS / 2);
      await settle();
      expect(manual.urls()).toEqual(['o1', 'o2', 'n1']);
      expect(manual.started[0].aborted).toBe(true);
      manual.last('n1').end('ok');
      await settle();
      // o1 goes again before o3, which still waits its turn
      expect(manual.urls()).toEqual(['o1', 'o2', 'n1', 'o1']);
      // Their silence goes on: a newer load takes one back again at once.
      const newest = sendAll(send, ['m1'], new Load());
      await settle();
      expect(manual.urls()).toEqual(['o1', 'o2', 'n1', 'o1', 'm1']);
      expect(manual.last('o2').aborted).toBe(true);
      manual.last('m1').end('ok');
      await settle();
      expect(manual.urls()).toEqual(['o1', 'o2', 'n1', 'o1', 'm1', 'o2']);
      manual.last('o1').end('ok');
      manual.last('o2').end('ok');
      await settle();
      manual.last('o3').end('ok');
      expect(await Promise.all([...older, ...newer, ...newest])).toEqual(['o1 ok', 'o2 ok', 'o3 ok', 'n1 ok', 'm1 ok']);
    } finally {
      jest.useRealTimers();
    }
  });

  test("a request outside the queue takes a connection from the queue's count, and one back from an older load's silence", async () => {
    jest.useFakeTimers();
    try {
      const queue = new HostQueue(2);
      const manual = manualAdapter();
      const send = queuedAdapter(manual.adapter, queue);
      const lookups = sendAll(send, ['a', 'b', 'c'], new Load());
      await settle();
      let answer = () => {};
      const direct = queue.outside(() => new Promise<string>((resolve) => (answer = () => resolve('direct ok'))));
      jest.advanceTimersByTime(SILENCE_MS - 1);
      await settle();
      expect(manual.started.map((s) => s.aborted)).toEqual([false, false]);
      jest.advanceTimersByTime(1);
      await settle();
      // a was taken back for it, and nothing of the queue takes its place while it is under way
      expect(manual.started.map((s) => s.aborted)).toEqual([true, false]);
      expect(manual.urls()).toEqual(['a', 'b']);
      answer();
      expect(await direct).toBe('direct ok');
      await settle();
      expect(manual.urls()).toEqual(['a', 'b', 'a']);
      for (const url of ['a', 'b']) manual.last(url).end('ok');
      await settle();
      manual.last('c').end('ok');
      expect(await Promise.all(lookups)).toEqual(['a ok', 'b ok', 'c ok']);
    } finally {
      jest.useRealTimers();
    }
  });

  test('icon downloads go last, at most ICONS_AT_ONCE at a time, and a time-out of theirs counts for nothing', async () => {
    const queue = new HostQueue(3);
    const manual = manualAdapter();
    const send = queuedAdapter(manual.adapter, queue);
    const drawing = new Load();
    const icon = (name: string) =>
      queue.send({
        load: drawing,
        icon: true,
        run: (signal) => manual.adapter({ url: name, signal } as unknown as InternalAxiosRequestConfig),
        ended: () => new Error(`${name} ended`),
      }).catch((e: Error) => e.message);
    const icons = ['i1', 'i2', 'i3', 'i4'].map(icon);
    const lookups = sendAll(send, ['a', 'b'], new Load());
    await settle();
    expect(manual.urls()).toEqual(['i1', 'i2', 'a']);
    for (const name of ['i1', 'i2', 'i3']) {
      manual.last(name).end('timeout');
      await settle();
    }
    expect(manual.urls()).toEqual(['i1', 'i2', 'a', 'b', 'i3', 'i4']);
    manual.last('a').end('ok');
    manual.last('b').end('ok');
    expect(await Promise.all(lookups)).toEqual(['a ok', 'b ok']);
    drawing.end();
    expect(await Promise.all(icons)).toEqual([...Array(3).fill('timeout of 10000ms exceeded'), 'i4 ended']);
    expect(manual.last('i4').aborted).toBe(true);
  });

  test("a request's time-out starts when it is handed over, not while it waits; a timed-out one frees its slot", async () => {
    const client = axios.create({
      baseURL: testConfig.apiUrl,
      timeout: 400,
      adapter: queuedAdapter(axios.getAdapter(axios.defaults.adapter), new HostQueue(2)),
    });
    server.reset({ '/hang/1': 'hang', '/hang/2': 'hang', '/fail': { status: 500, body: { message: 'down' } } });
    const began = Date.now();
    const outcome = (path: string) =>
      client.get(path, { load: new Load() }).then(
        () => `${path} answered after ${Date.now() - began >= 400 ? 'the wait' : 'no wait'}`,
        (e: unknown) => `${path} ${axios.isAxiosError(e) ? (e.code ?? e.response?.status) : e}`,
      );
    // The last two wait 400 ms for a slot: longer than the time-out, which still does not cut them.
    const results = await Promise.all(['/hang/1', '/hang/2', '/fail', '/ok'].map(outcome));
    expect(results).toEqual([
      '/hang/1 ECONNABORTED',
      '/hang/2 ECONNABORTED',
      '/fail ERR_BAD_RESPONSE',
      '/ok answered after the wait',
    ]);
    // two at a time over two connections: the pairs may arrive either way round
    expect(server.paths().slice(0, 2).sort()).toEqual(['/hang/1', '/hang/2']);
    expect(server.paths().slice(2).sort()).toEqual(['/fail', '/ok']);
  });
});
