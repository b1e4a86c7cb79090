import AsyncStorage from '@react-native-async-storage/async-storage';

import type { CategoryItem } from '../home';
import { homeAsShown } from './support/asShown';
import { type Answer, testConfig, watchNotices, withTestServer } from './support/testService';

jest.mock('../config', () => require('./support/testService').testConfig);

const TOKEN = 'tok-9d2e';
type Seen = { path: string; authorization?: string; userIdAtArrival: string | null };

// Each request with the userId that storage held when it arrived.
const seen: Seen[] = [];
const server = withTestServer({
  atArrival: async ({ path, authorization }) => {
    seen.push({ path, authorization, userIdAtArrival: await AsyncStorage.getItem('userId') });
  },
});
const { shown } = watchNotices();
let errorLog: jest.SpyInstance;
// Loaded once the server listens: the client reads its base address at creation.
let home: ReturnType<typeof homeAsShown>;

beforeAll(() => {
  home = homeAsShown(require('../home'));
});
beforeEach(async () => {
  await AsyncStorage.clear();
  await AsyncStorage.setItem('accessToken', TOKEN);
  seen.length = 0;
  errorLog = jest.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => errorLog.mockRestore());

const consoleLines = () => errorLog.mock.calls.map((c) => c.map(String).join(' '));
const ok = (data: unknown): Answer => ({ status: 200, body: { data } });
const ME = '/api/auth/me';
const PROFILE = '/api/user/profile';
const LIST = '/api/content/quiz/?sort=order';

async function runAccount() {
  const names: string[] = [];
  const openSignIn = jest.fn();
  await home.loadAccount((name) => names.push(name), openSignIn);
  return { names, signIns: openSignIn.mock.calls.length };
}

describe('account chain', () => {
  test.each<[string, unknown, string]>([
    ['a numeric id is stored as its decimal text', 7, '7'],
    ['an id of digits as text is stored unchanged', '42', '42'],
  ])('%s, before the profile is asked for', async (_case, id, stored) => {
    server.reset({ [ME]: ok({ id, username: '250788123456' }), [PROFILE]: ok({ full_name: 'Uwase Aline' }) });
    const { names, signIns } = await runAccount();
    expect(seen.map((s) => [s.path, s.authorization, s.userIdAtArrival])).toEqual([
      [ME, `Bearer ${TOKEN}`, null],
      [PROFILE, `Bearer ${TOKEN}`, stored],
    ]);
    expect(names).toEqual(['Uwase Aline']);
    expect(signIns).toBe(0);
    expect(shown()).toEqual([]);
  });

  test('a profile without full_name leaves the name empty', async () => {
    server.reset({ [ME]: ok({ id: 7 }), [PROFILE]: ok({ username: '250788123456' }) });
    expect(await runAccount()).toEqual({ names: [''], signIns: 0 });
  });

  test.each<[string, Record<string, Answer> | null, string[], string, string | null]>([
    ['no token stored: nothing is sent', null, [], 'An error occurred.', null],
    ['a refused token', { [ME]: { status: 401, body: { message: 'Token refused.' } } }, [ME], 'Token refused.', null],
    ['current user without data', { [ME]: { status: 200, body: {} } }, [ME], 'An error occurred.', null],
    ['current user without id', { [ME]: ok({ username: 'x' }) }, [ME], 'An error occurred.', null],
    ['current user with an id that is no whole number', { [ME]: ok({ id: '7,8' }) }, [ME], 'An error occurred.', null],
    ['an answer that is not JSON', { [ME]: { status: 200, raw: 'hello' } }, [ME], 'An error occurred.', null],
    [
      'the profile fails after userId was stored',
      { [ME]: ok({ id: 7 }), [PROFILE]: { status: 500, body: { message: 'Profile down' } } },
      [ME, PROFILE],
      'Profile down',
      '7',
    ],
    ['a profile without data', { [ME]: ok({ id: 7 }), [PROFILE]: { status: 200, body: {} } }, [ME, PROFILE], 'An error occurred.', '7'],
  ])('%s: one notice, one push of sign-in', async (_case, given, paths, text, userId) => {
    if (given === null) await AsyncStorage.removeItem('accessToken');
    else server.reset(given);
    const { names, signIns } = await runAccount();
    expect(seen.map((s) => s.path)).toEqual(paths);
    expect(shown()).toEqual([`Error / ${text}`]);
    expect(signIns).toBe(1);
    expect(names).toEqual([]);
    expect(await AsyncStorage.getItem('userId')).toBe(userId);
    expect(consoleLines()).toHaveLength(1);
    expect(consoleLines()[0]).toMatch(/^Error: /);
    expect(consoleLines()[0]).not.toContain(TOKEN);
  });
});

describe('catalogue chain', () => {
  const icon = (id: number | null) => `/api/content/file/${id}?select=id`;
  const CATEGORIES = [
    { id: 3, title: 'Indamukanyo', Icon_id: 14, order: 1 },
    { id: 1, title: 'Amasano', Icon_id: 12, order: 2 },
    { id: 5, title: 'Inshoberamahanga', Icon_id: null, order: 3 },
    { id: 2, title: 'Ibisakuzo', Icon_id: 13, order: 4 },
  ];

  test("the list keeps the answer's order whatever order the icon lookups finish in", async () => {
    server.reset({
      [LIST]: ok({ items: CATEGORIES }),
      [icon(14)]: ok({ id: 14, path: 'uploads/indamukanyo.svg' }),
      [icon(12)]: { status: 200, body: {} }, // no data: counts as a failed lookup
      [icon(13)]: ok({ id: 13, path: 'uploads/ibisakuzo.svg' }),
      // icon(null) is not listed: the service answers 404
    });
    server.holdUntil(4, '/api/content/file/');
    const items = await home.loadCatalogue();
    expect(items).toEqual<CategoryItem[]>([
      { id: '3', title: 'Indamukanyo', iconUrl: `${testConfig.apiUrl}/uploads/indamukanyo.svg` },
      { id: '1', title: 'Amasano', iconUrl: '' },
      { id: '5', title: 'Inshoberamahanga', iconUrl: '' },
      { id: '2', title: 'Ibisakuzo', iconUrl: `${testConfig.apiUrl}/uploads/ibisakuzo.svg` },
    ]);
    // the held answers only came once every lookup had arrived: all were in flight together
    expect(server.maxInFlight).toBe(4);
    expect(seen[0].path).toBe(LIST);
    expect(shown()).toEqual([]);
    expect(consoleLines()).toEqual([]);
  });

  test('an empty catalogue is an empty list without a notice', async () => {
    server.reset({ [LIST]: ok({ items: [] }) });
    expect(await home.loadCatalogue()).toEqual([]);
    expect(shown()).toEqual([]);
  });

  test.each<[string, Answer, string]>([
    ['the list is refused', { status: 500, body: { message: 'Catalogue down' } }, 'Catalogue down'],
    ['the answer has no items', ok({}), 'An error occurred.'],
    ['the answer has no data', { status: 200, body: { message: 'x' } }, 'An error occurred.'],
  ])('%s: a notice and no list', async (_case, answer, text) => {
    server.reset({ [LIST]: answer });
    expect(await home.loadCatalogue()).toBeNull();
    expect(seen.map((s) => s.path)).toEqual([LIST]);
    expect(shown()).toEqual([`Error / ${text}`]);
    expect(consoleLines()[0]).toMatch(/^Error: /);
  });

  test('a refused token: sign-in opens once, each chain adds its notice', async () => {
    server.reset({
      [ME]: { status: 401, body: { message: 'Token refused.' } },
      [LIST]: { status: 401, body: { message: 'Token refused.' } },
    });
    const openSignIn = jest.fn();
    const [, items] = await Promise.all([home.loadAccount(() => {}, openSignIn), home.loadCatalogue()]);
    expect(openSignIn).toHaveBeenCalledTimes(1);
    expect(items).toBeNull();
    expect(shown()).toEqual(['Error / Token refused.', 'Error / Token refused.']);
    expect(consoleLines().join('\n')).not.toContain(TOKEN);
  });
});

describe('search', () => {
  const items: CategoryItem[] = ['Ibisakuzo', 'Amasano', 'Ntibavuga - Bavuga', 'IKESHAMVUGO', 'Ahabanza ibi'].map(
    (title, i) => ({ id: String(i), title, iconUrl: '' }),
  );
  test.each<[string, string, string[]]>([
    ['empty text', '', ['Ibisakuzo', 'Amasano', 'Ntibavuga - Bavuga', 'IKESHAMVUGO', 'Ahabanza ibi']],
    ['ibi', 'ibi', ['Ibisakuzo', 'Ahabanza ibi']],
    ['IBI', 'IBI', ['Ibisakuzo', 'Ahabanza ibi']],
    ['Ibi', 'Ibi', ['Ibisakuzo', 'Ahabanza ibi']],
    ['a trailing blank matches only a blank at that place', 'ga ', ['Ntibavuga - Bavuga']],
    ['a leading blank is not trimmed', ' ibi', ['Ahabanza ibi']],
    ['words present but not as one piece', 'ntibavuga bavuga', []],
    ['no match', 'xyz', []],
    ['case is ignored in the title too', 'ikesha', ['IKESHAMVUGO']],
  ])('%s', (_case, search, titles) => {
    expect(home.filterCategories(items, search).map((i) => i.title)).toEqual(titles);
  });
});
