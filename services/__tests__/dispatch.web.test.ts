import axios, { AxiosError, type AxiosAdapter, type AxiosResponse, type InternalAxiosRequestConfig } from 'axios';

import { Load, queuedAdapter } from '../dispatch';
import { testConfig, withTestServer } from './support/testService';

// Runs under jsdom: the requests go through XMLHttpRequest to the loopback test server.

jest.mock('../config', () => require('./support/testService').testConfig);

const server = withTestServer({ otherwise: { status: 200, body: { data: { items: [] } } } });

// An adapter whose requests end only when the test says so, in the order they were handed over.
function manualAdapter() {
  const started: { url: string; end: (ok: boolean) => void }[] = [];
  const adapter: AxiosAdapter = (config: InternalAxiosRequestConfig) =>
    new Promise<AxiosResponse>((resolve, reject) => {
      const end = (ok: boolean) =>
        ok
          ? resolve({ data: config.url, status: 200, statusText: 'OK', headers: {}, config })
          : reject(new Error(`${config.url} failed`));
      started.push({ url: config.url ?? '', end });
    });
  return { adapter, started, urls: () => started.map((s) => s.url) };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('the dispatch queue', () => {
  // Each request of `urls` on `send`, read as "<url> ok" or its failure's code or message.
  const sendAll = (send: AxiosAdapter, urls: string[], load?: Load) =>
    urls.map((url) =>
      send({ url, load } as InternalAxiosRequestConfig).then(
        (r) => `${r.data} ok`,
        (e: Error) => (e instanceof AxiosError ? `${url} ${e.code}` : e.message),
      ),
    );

  test('hands over at most `limit` at a time, in the order given; an end of either kind frees a slot', async () => {
    const manual = manualAdapter();
    const send = queuedAdapter(manual.adapter, 2);
    const results = sendAll(send, ['a', 'b', 'c', 'd', 'e'], new Load());
    await settle();
    expect(manual.urls()).toEqual(['a', 'b']);
    manual.started[1].end(false); // a failure frees its slot for the next in line
    await settle();
    expect(manual.urls()).toEqual(['a', 'b', 'c']);
    manual.started[0].end(true);
    manual.started[2].end(true);
    await settle();
    expect(manual.urls()).toEqual(['a', 'b', 'c', 'd', 'e']);
    manual.started[3].end(true);
    manual.started[4].end(true);
    expect(await Promise.all(results)).toEqual(['a ok', 'b failed', 'c ok', 'd ok', 'e ok']);
  });

  test("the newest load's requests go first, each load's in its own order; a request of no load is the newest", async () => {
    const manual = manualAdapter();
    const send = queuedAdapter(manual.adapter, 1);
    const [older, newer] = [new Load(), new Load()];
    sendAll(send, ['o1'], older);
    sendAll(send, ['o2', 'o3'], older);
    sendAll(send, ['n1', 'n2'], newer);
    sendAll(send, ['press']);
    for (let i = 0; i < 6; i += 1) {
      await settle();
      manual.started[i].end(true);
    }
    expect(manual.urls()).toEqual(['o1', 'press', 'n1', 'n2', 'o2', 'o3']);
  });

  test("an ended load's waiting requests fail at once and are never sent; its requests under way go on", async () => {
    const manual = manualAdapter();
    const send = queuedAdapter(manual.adapter, 2);
    const [left, next] = [new Load(), new Load()];
    const results = sendAll(send, ['a', 'b', 'c', 'd'], left);
    await settle();
    left.end();
    expect(await Promise.all(results.slice(2))).toEqual(['c ERR_CANCELED', 'd ERR_CANCELED']);
    const later = sendAll(send, ['e'], left);
    const other = sendAll(send, ['f'], next);
    manual.started[0].end(true);
    await settle();
    manual.started[1].end(true);
    manual.started[2].end(true);
    expect(await Promise.all([...results.slice(0, 2), ...later, ...other])).toEqual([
      'a ok',
      'b ok',
      'e ERR_CANCELED',
      'f ok',
    ]);
    expect(manual.urls()).toEqual(['a', 'b', 'f']);
  });

  test("a request's time-out starts when it is handed over, not while it waits; a timed-out one frees its slot", async () => {
    const client = axios.create({
      baseURL: testConfig.apiUrl,
      timeout: 400,
      adapter: queuedAdapter(axios.getAdapter(axios.defaults.adapter), 2),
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

  test('once a request of a load times out, the rest of that load fails at once with the same time-out', async () => {
    const client = axios.create({
      baseURL: testConfig.apiUrl,
      timeout: 400,
      adapter: queuedAdapter(axios.getAdapter(axios.defaults.adapter), 2),
    });
    server.reset({ '/stalled/1': 'hang', '/stalled/2': 'hang', '/stalled/3': 'hang', '/stalled/4': 'hang' });
    const [stalled, other] = [new Load(), new Load()];
    const began = Date.now();
    const outcome = (path: string, load: Load) =>
      client.get(path, { load }).then(
        () => `${path} answered`,
        (e: unknown) => `${path} ${axios.isAxiosError(e) ? `${e.code} ${e.message}` : e}`,
      );
    const first = ['/stalled/1', '/stalled/2', '/stalled/3', '/stalled/4'].map((path) => outcome(path, stalled));
    // Sent when the stalled load's first two time out, before the waiting two of that load.
    const answered = outcome('/ok', other);
    const results = await Promise.all([...first, answered]);
    const timedOut = 'ECONNABORTED timeout of 400ms exceeded';
    expect(results).toEqual([
      `/stalled/1 ${timedOut}`,
      `/stalled/2 ${timedOut}`,
      `/stalled/3 ${timedOut}`,
      `/stalled/4 ${timedOut}`,
      '/ok answered',
    ]);
    expect(Date.now() - began).toBeLessThan(800);
    expect(await outcome('/stalled/5', stalled)).toBe(`/stalled/5 ${timedOut}`);
    expect(server.paths().sort()).toEqual(['/ok', '/stalled/1', '/stalled/2']);
  });
});
