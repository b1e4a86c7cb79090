import AsyncStorage from '@react-native-async-storage/async-storage';

import { CONNECTIONS_PER_HOST } from '../dispatch';
import { withTestServer } from './support/testService';

// On Node's own HTTP client, which sets no limit of its own: what reaches the server
// together is what the service client lets go together.

jest.mock('../config', () => require('./support/testService').testConfig);

// Every answer waits a moment, so the server sees how many requests are with it at once.
const server = withTestServer({
  atArrival: () => new Promise((resolve) => setTimeout(resolve, 20)),
  otherwise: { status: 200, body: { data: { items: [] } } },
});
let api: typeof import('../api');

beforeAll(() => {
  api = require('../api');
});
beforeEach(() => AsyncStorage.setItem('accessToken', 'tok-5a1f'));

test('the service client keeps six requests with the service at a time and sends them all', async () => {
  const paths = Array.from({ length: 40 }, (_, i) => `/api/content/response?q=${i}`);
  await Promise.all(paths.map((path) => api.fetchWithAuth(path)));
  expect(server.maxInFlight).toBe(CONNECTIONS_PER_HOST);
  expect([...server.paths()].sort()).toEqual([...paths].sort());
});

test("a category opened while the overview's lookups wait is served before the rest of them", async () => {
  const { Load } = require('../dispatch') as typeof import('../dispatch');
  const content = require('../content') as typeof import('../content');
  const questions = (first: number, count: number) => Array.from({ length: count }, (_, i) => ({ id: first + i }));
  const sections = Array.from({ length: 100 }, (_, s) => ({
    id: s + 1,
    name: `Igice ${s + 1}`,
    quiz: { id: 1, title: 'Indamukanyo' },
    questions: questions(1000 + 6 * s, 6),
  }));
  const category = { id: 3, title: 'Ibisakuzo', quiz_groups: [{ id: 900, name: 'Igice', questions: questions(1, 20) }] };
  server.reset({
    [content.sectionListPath]: { status: 200, body: { data: { items: sections } } },
    [content.categoryPath('3')]: { status: 200, body: { data: category } },
  });
  await AsyncStorage.setItem('userId', '7');
  const isOverviewLookup = (path: string) => /question_id":1\d\d\d,/.test(decodeURIComponent(path));
  const overview = require('../scores').loadScores(new Load());
  while (server.paths().filter(isOverviewLookup).length < 30) await new Promise((resolve) => setTimeout(resolve, 5));

  const sentBefore = server.paths().length;
  const opened = await require('../sections').loadCategoryProgress('3', new Load());
  expect(opened).toMatchObject({ next: 'show', progress: { counted: 20 } });
  // Only what the overview sent while the category's own list was on its way.
  const sentMeanwhile = server.paths().slice(sentBefore).filter(isOverviewLookup);
  expect(sentMeanwhile.length).toBeLessThanOrEqual(2 * CONNECTIONS_PER_HOST);
  expect((await overview).next).toBe('show');
  expect(server.paths().filter(isOverviewLookup)).toHaveLength(600);
});
