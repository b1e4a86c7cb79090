import axios, { type AxiosAdapter, type AxiosResponse, type InternalAxiosRequestConfig } from 'axios';

import { queuedAdapter } from '../dispatch';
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
  test('hands over at most `limit` at a time, in the order given; an end of either kind frees a slot', async () => {
    const manual = manualAdapter();
    const send = queuedAdapter(manual.adapter, 2);
    const results = ['a', 'b', 'c', 'd', 'e'].map((url) =>
      send({ url } as InternalAxiosRequestConfig).then(
        (r) => `${r.data} ok`,
        (e: Error) => e.message,
      ),
    );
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

  test("a request's time-out starts when it is handed over, not while it waits; a timed-out one frees its slot", async () => {
    const client = axios.create({
      baseURL: testConfig.apiUrl,
      timeout: 400,
      adapter: queuedAdapter(axios.getAdapter(axios.defaults.adapter), 2),
    });
    server.reset({ '/hang/1': 'hang', '/hang/2': 'hang', '/fail': { status: 500, body: { message: 'down' } } });
    const began = Date.now();
    const outcome = (path: string) =>
      client.get(path).then(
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
