import AsyncStorage from '@react-native-async-storage/async-storage';

import { homeAsShown, profileAsShown, scoresAsShown } from './support/asShown';
import { type Answer, sentPath, watchNotices, withTestServer } from './support/testService';

jest.mock('../config', () => require('./support/testService').testConfig);

const server = withTestServer();
const { shown } = watchNotices();
// Loaded once the server listens: the client reads its base address at creation.
let home: ReturnType<typeof homeAsShown>;
let scores: ReturnType<typeof scoresAsShown>;
let profile: ReturnType<typeof profileAsShown>;
let content: typeof import('../content');

beforeAll(() => {
  home = homeAsShown(require('../home'));
  scores = scoresAsShown(require('../scores'));
  profile = profileAsShown(require('../profile'));
  content = require('../content');
});
beforeEach(async () => {
  // signed in a moment ago: the token is stored, the learner's id not yet
  await AsyncStorage.clear();
  await AsyncStorage.setItem('accessToken', 'tok-77a1');
  jest.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => jest.restoreAllMocks());

const ok = (data: unknown): Answer => ({ status: 200, body: { data } });

test("the overview and the profile loaded while the home's current-user request is under way use its id", async () => {
  let answerMe = () => {};
  const section = { id: 11, name: 'Igice', quiz: { id: 3, title: 'Indamukanyo', Icon: null }, questions: [{ id: 41 }] };
  server.reset({
    [content.currentUserPath]: { status: 200, body: { data: { id: 7 } }, after: new Promise<void>((resolve) => (answerMe = resolve)) },
    [content.profilePath]: ok({ full_name: 'Uwase Aline', username: '250788123456' }),
    [content.sectionListPath]: ok({ items: [section] }),
    [content.responseLookupPath(41, '7')]: ok({ items: [{ question_id: 41, selected_option: { is_correct: true } }] }),
  });
  const account = home.loadAccount(() => {}, () => {});
  // the learner presses "Amanota", then "Umwirondoro", before the current user has answered
  const overview = scores.loadScores();
  const shownProfile = profile.loadProfile();
  await new Promise((resolve) => setTimeout(resolve, 50));
  expect(server.paths()).toContain(sentPath(content.currentUserPath));
  answerMe();

  expect((await overview).map((summary) => scores.ringShare(summary))).toEqual([100]);
  expect(await shownProfile).toEqual({ phoneNumber: '250788123456', fullName: 'Uwase Aline' });
  await account;
  expect(server.paths().filter((path) => path.startsWith('/api/content/response'))).toEqual([
    sentPath(content.responseLookupPath(41, '7')),
  ]);
  expect(shown()).toEqual([]);
});

test('with no current-user request under way the stored id is read at once', async () => {
  await AsyncStorage.setItem('userId', '9');
  server.reset({ [content.profilePath]: ok({ full_name: 'Kalisa', username: '250788000111' }) });
  expect(await profile.loadProfile()).toEqual({ phoneNumber: '250788000111', fullName: 'Kalisa' });
});

test('a current-user request that fails lets the waiting load go on without an id', async () => {
  let answerMe = () => {};
  server.reset({ [content.currentUserPath]: { status: 401, body: { message: 'Unauthorized' }, after: new Promise<void>((resolve) => (answerMe = resolve)) } });
  const openSignIn = jest.fn();
  const account = home.loadAccount(() => {}, openSignIn);
  const shownProfile = profile.loadProfile();
  await new Promise((resolve) => setTimeout(resolve, 50));
  expect(shown()).toEqual([]);
  answerMe();
  expect(await shownProfile).toBeNull();
  await account;
  expect(openSignIn).toHaveBeenCalledTimes(1);
  expect(shown()).toEqual(['Error / Unauthorized', 'Error / User ID not found.']);
});

test.each([
  ['log-out', null],
  ['a new sign-in', 'tok-next'],
])("a current-user answer that comes after %s stores nothing and opens nothing", async (_case, nextToken) => {
  let answerMe = () => {};
  server.reset({
    [content.currentUserPath]: { status: 200, body: { data: { id: 7 } }, after: new Promise<void>((resolve) => (answerMe = resolve)) },
    [content.profilePath]: ok({ full_name: 'Uwase Aline' }),
  });
  const account = (require('../home') as typeof import('../home')).loadAccount();
  await new Promise((resolve) => setTimeout(resolve, 50));
  await profile.logOut(() => {});
  if (nextToken) await AsyncStorage.setItem('accessToken', nextToken);
  answerMe();
  expect(await account).toEqual({ next: 'stay' });
  expect(await AsyncStorage.getAllKeys()).toEqual(nextToken ? ['accessToken'] : []);
  expect(server.paths()).not.toContain(sentPath(content.profilePath));
});
