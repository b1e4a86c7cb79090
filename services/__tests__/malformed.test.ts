import type { Outcome } from '../outcome';
import { signedIn } from './support/signedIn';
import { type Answer, withTestServer } from './support/testService';

// Every loader against a service whose every answer is malformed the same way: each resolves
// with an outcome (none rejects) and gives the notice of its failure path where it has one.

jest.mock('../config', () => require('./support/testService').testConfig);

const server = withTestServer();
signedIn('tok-3c9e', '7');

type Loaders = Record<string, () => Promise<Outcome>>;
let loaders: Loaders;
beforeAll(() => {
  const [home, sections, scores, profile, result, player] = [
    require('../home'),
    require('../sections'),
    require('../scores'),
    require('../profile'),
    require('../result'),
    require('../player'),
  ];
  loaders = {
    account: () => home.loadAccount(),
    catalogue: () => home.loadCatalogue(),
    category: () => sections.loadCategoryProgress('3'),
    scores: () => scores.loadScores(),
    profile: () => profile.loadProfile(),
    result: () => result.loadResult('11'),
    section: () => player.loadSection('11', 'Indamukanyo'),
  };
});

// How each loader ends when no answer can be read at all.
const FAILED = 'An error occurred.';
const UNREADABLE = {
  account: `signIn: ${FAILED}`,
  catalogue: `stay: ${FAILED}`,
  category: `signIn: ${FAILED}`,
  scores: 'stay',
  profile: `stay: ${FAILED}`,
  result: `stay: ${FAILED}`,
  section: 'stay: Invalid quiz data format.',
};

const json = (body: unknown): Answer => ({ status: 200, body });
const WRONG_IDS = {
  id: { of: 7 },
  full_name: { first: 'Uwase' },
  username: ['250788123456'],
  items: [{ id: true, title: 5, quiz: { id: [3] }, questions: [{ id: {} }] }],
  quiz_groups: [{ id: {}, name: { rw: 'Igice' }, questions: [{ id: {} }] }],
  questions: [{ id: {}, options: [{ id: {} }], responses: 'none' }],
};

// Ids that would widen a filter if written into it as text: every record that carries one.
const WIDENING = '12,13';
const WIDENING_IDS = {
  id: WIDENING,
  full_name: 'Uwase',
  username: '250788123456',
  items: [{ id: WIDENING, title: 'Amasano', quiz: { id: WIDENING, title: 'Amasano' }, questions: [{ id: WIDENING }] }],
  quiz_groups: [{ id: WIDENING, name: 'Igice', questions: [{ id: WIDENING }] }],
  questions: [{ id: WIDENING, options: [{ id: 1, option_text: 'a', is_correct: true }], responses: [] }],
};

test.each<[string, Answer, Partial<typeof UNREADABLE>]>([
  ['the JSON null', json(null), {}],
  ['text where an object belongs', { status: 200, raw: 'Service Unavailable' }, {}],
  ['no data', json({ message: '' }), {}],
  ['text as data', json({ data: 'ok' }), {}],
  [
    'lists holding null',
    json({ data: { items: [null], quiz_groups: [null], questions: [null] } }),
    { profile: 'show', section: 'stay: Invalid quiz data format.' },
  ],
  ['lists holding a number', json({ data: { items: [5], quiz_groups: [5], questions: [5] } }), { profile: 'show' }],
  ['lists as text', json({ data: { items: 'none', quiz_groups: 'none', questions: 'none' } }), { profile: 'show' }],
  ['ids and names of the wrong type', json({ data: WRONG_IDS }), { category: 'show', profile: 'show' }],
  [`ids written "${WIDENING}"`, json({ data: WIDENING_IDS }), { category: 'show', profile: 'show' }],
])('%s', async (_case, answer, differing) => {
  server.reset({}, answer);
  const ended: Record<string, string> = {};
  for (const [name, load] of Object.entries(loaders)) {
    const outcome = await load();
    ended[name] = outcome.notice ? `${outcome.next}: ${outcome.notice}` : outcome.next;
  }
  expect(ended).toEqual({ ...UNREADABLE, ...differing });
});

test('fields of the wrong type are drawn as empty texts', async () => {
  server.reset({}, json({ data: WRONG_IDS }));
  const [category, profile] = [await loaders.category(), await loaders.profile()];
  expect([category, profile]).toMatchObject([
    { next: 'show', progress: { title: '', sections: [{ name: '', score: 0, totalQuestions: 1 }], counted: 0 } },
    { next: 'show', profile: { phoneNumber: '', fullName: '' } },
  ]);
});
