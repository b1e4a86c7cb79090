import { CONNECTIONS_PER_HOST, Load } from '../dispatch';
import { signedIn } from './support/signedIn';
import { type Answer, watchNotices, withTestServer } from './support/testService';

jest.mock('../config', () => require('./support/testService').testConfig);

const DOWN: Answer = { status: 503, body: { message: 'down' } };
const server = withTestServer({ otherwise: DOWN });
const errorLog = signedIn('tok-e1d', '7');
const notices = watchNotices();
// Loaded once the server listens: the client reads its base address at creation.
let api: typeof import('../api');
let logOut: typeof import('../profile').logOut;
type Loader = (load: Load) => Promise<unknown>;
const loaders: Record<string, Loader> = {};

beforeAll(() => {
  api = require('../api');
  const { loadAccount, loadCatalogue } = require('../home') as typeof import('../home');
  const { loadCategoryProgress } = require('../sections') as typeof import('../sections');
  const { loadProfile, logOut: profileLogOut } = require('../profile') as typeof import('../profile');
  logOut = profileLogOut;
  const { loadScores } = require('../scores') as typeof import('../scores');
  const { loadResult } = require('../result') as typeof import('../result');
  Object.assign(loaders, {
    account: loadAccount,
    catalogue: loadCatalogue,
    category: (load: Load) => loadCategoryProgress('3', load),
    profile: loadProfile,
    scores: loadScores,
    result: (load: Load) => loadResult('5', load),
  });
});

const consoleLabels = () => errorLog.mock.calls.map((call) => call[0]);
const until = async (done: () => boolean) => {
  while (!done()) await new Promise((resolve) => setTimeout(resolve, 5));
};

// Takes every connection with answers that wait until `release`; `sent` counts the requests sent besides.
async function holdConnections() {
  let open = () => {};
  const after = new Promise<void>((resolve) => (open = resolve));
  const paths = Array.from({ length: CONNECTIONS_PER_HOST }, (_, i) => `/api/held/${i}`);
  server.reset(Object.fromEntries(paths.map((path) => [path, { status: 200, body: {}, after }])), DOWN);
  const holding = paths.map((path) => api.fetchWithAuth(path, new Load()));
  await until(() => server.requests.length === paths.length);
  return {
    release: () => {
      open();
      return Promise.allSettled(holding);
    },
    sent: () => server.requests.length - paths.length,
  };
}
// Long enough for a loader's first request to reach the queue, where it waits.
const queued = () => new Promise((resolve) => setTimeout(resolve, 50));

test.each([
  ['account', 'Error:'],
  ['catalogue', 'Error:'],
  ['category', 'Error:'],
  ['profile', 'Error:'],
  ['scores', 'Error fetching quiz data:'],
  ['result', 'Error fetching quiz data:'],
])('%s: ended while its request waits for a connection, it writes nothing; a failure writes "%s"', async (name, label) => {
  const held = await holdConnections();
  const ended = new Load();
  const outcome = loaders[name](ended);
  await queued();
  ended.end();
  await outcome;
  const afterEnd = consoleLabels();
  await held.release();
  const sent = held.sent();
  await loaders[name](new Load());
  expect([afterEnd, sent, consoleLabels()]).toEqual([[], 0, [label]]);
});

test("log-out ends every load: requests waiting with the learner's token are never sent", async () => {
  const held = await holdConnections();
  const outcomes = [loaders.scores(new Load()), loaders.profile(new Load())];
  await queued();
  await logOut(() => {});
  await held.release();
  await Promise.all(outcomes);
  expect([held.sent(), consoleLabels()]).toEqual([0, []]);
});

test('a profile update cut short by log-out tells nothing; one that fails still does', async () => {
  const { updateProfile } = require('../profile') as typeof import('../profile');
  const { shown } = notices;
  const held = await holdConnections();
  const update = updateProfile('Uwase', '250788000111');
  await queued();
  await logOut(() => {});
  await held.release();
  expect([await update, held.sent(), consoleLabels(), shown()]).toEqual([false, 0, [], []]);
  // signed out now: a real failure, told
  expect(await updateProfile('Uwase', '250788000111')).toBe(false);
  expect(shown()).toEqual(['Error / An error occurred.']);
});
