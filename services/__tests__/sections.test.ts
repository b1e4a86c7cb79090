import AsyncStorage from '@react-native-async-storage/async-storage';

import { CONNECTIONS_PER_HOST } from '../dispatch';
import type { SectionProgress } from '../sections';
import { sectionsAsShown } from './support/asShown';
import { signedIn } from './support/signedIn';
import { type Answer, withTestServer } from './support/testService';

jest.mock('../config', () => require('./support/testService').testConfig);

const server = withTestServer();
// Loaded once the server listens: the client reads its base address at creation.
let sections: ReturnType<typeof sectionsAsShown>;

beforeAll(() => {
  sections = sectionsAsShown(require('../sections'));
});
signedIn('tok-5a1f', '42');

const CATEGORY = '/api/content/quiz/3?select=id%2Ctitle%2Cquiz_groups.questions%2Cquiz_groups.name';
const LOOKUPS = '/api/content/response';
// As it reaches the service: the client's URL parser writes each '"' as %22.
const lookup = (question: number, user = '42') =>
  `/api/content/response?select=question,selected_option&filter={%22question_id%22:${question},%22user_id%22:${user}}`;
const ok = (data: unknown): Answer => ({ status: 200, body: { data } });
const item = (question: number, isCorrect: boolean) => ({ question_id: question, selected_option: { id: 1, is_correct: isCorrect } });

// How the service answers one question's lookup.
type Outcome = 'right' | 'wrong' | 'none' | 'failed' | Answer;
const R = 'right';
const W = 'wrong';
const N = 'none';
const F = 'failed';

function answerOf(question: number, outcome: Outcome): Answer {
  switch (outcome) {
    case 'right':
      return ok({ items: [item(question, true)] });
    case 'wrong':
      return ok({ items: [item(question, false)] });
    case 'none':
      return ok({ items: [] });
    case 'failed':
      return { status: 500, body: { message: 'Lookup down' } };
    default:
      return outcome;
  }
}

// A category whose sections hold questions numbered from 100 on, each answered as given.
function serve(outcomes: Outcome[][]) {
  let next = 100;
  const answers: Record<string, Answer> = {};
  const groups = outcomes.map((section, s) => ({
    id: 10 + s,
    name: `Igice ${s + 1}`,
    questions: section.map((outcome) => {
      const id = next++;
      answers[lookup(id)] = answerOf(id, outcome);
      return { id };
    }),
  }));
  server.reset({ ...answers, [CATEGORY]: ok({ id: 3, title: 'Amasano', quiz_groups: groups }) });
  const lookups = next - 100;
  if (lookups > 0) server.holdUntil(Math.min(lookups, CONNECTIONS_PER_HOST), LOOKUPS);
  return lookups;
}

const counts = (list: SectionProgress[]) => list.map((s) => `${s.score}/${s.totalQuestions}`);

describe('a category loaded with its progress', () => {
  test.each<[string, Outcome[][], string[], number, number, string, number]>([
    // case, outcomes per section, cards, counted, correct, correct share, answered share
    ['10 questions, 4 answered and 3 right', [[R, R, W, N, N], [R, N, N, N, N]], ['3/5', '1/5'], 10, 3, '30.00', 40],
    ['1 right, 1 wrong and 1 failed lookup', [[R, W, F]], ['2/3'], 2, 1, '50.00', 67],
    ['no lookup succeeds', [[F, F], [F]], ['0/2', '0/1'], 0, 0, '0', 0],
    ['1 right of 32: an exact half goes up', [[R, ...Array<Outcome>(31).fill(N)]], ['1/32'], 32, 1, '3.13', 3],
    ['every question right', [[R, R], [R, R]], ['2/2', '2/2'], 4, 4, '100.00', 100],
    ['none of 5 right', [[W, W, W, N, N]], ['3/5'], 5, 0, '0.00', 60],
    ['[wrong, right] for one question: the first decides', [[ok({ items: [item(100, false), item(100, true)] })]], ['1/1'], 1, 0, '0.00', 100],
    ['[right, wrong] for one question', [[ok({ items: [item(100, true), item(100, false)] })]], ['1/1'], 1, 1, '100.00', 100],
    [
      'a response without a chosen option is answered, not right',
      [[ok({ items: [{ question_id: 100, selected_option: null }] }), R]],
      ['2/2'],
      2,
      1,
      '50.00',
      100,
    ],
    ['an answer without items is a failed lookup', [[ok({}), { status: 200, body: {} }, R]], ['1/3'], 1, 1, '100.00', 33],
    ['a lookup that gets no answer', [['drop', W]], ['1/2'], 1, 0, '0.00', 50],
    ['a section without questions is done at 0/0', [[], [R]], ['0/0', '1/1'], 1, 1, '100.00', 100],
    ['a category without sections', [], [], 0, 0, '0', 0],
  ])('%s', async (_case, outcomes, cards, counted, correct, share, answered) => {
    const lookups = serve(outcomes);
    const progress = await sections.loadCategoryProgress('3');
    expect(progress.title).toBe('Amasano');
    expect(counts(progress.sections)).toEqual(cards);
    expect([progress.counted, progress.correct]).toEqual([counted, correct]);
    expect(sections.correctShare(progress.correct, progress.counted)).toBe(share);
    expect(sections.answeredShare(progress.sections).percent).toBe(answered);
    // the sections keep the category's order and every field of their record
    expect(progress.sections.map((s) => [s.id, s.name])).toEqual(outcomes.map((_, s) => [10 + s, `Igice ${s + 1}`]));
    // one category request, then the lookups, six at a time (the server held six together)
    expect(server.paths()).toHaveLength(1 + lookups);
    expect(server.paths()[0]).toBe(CATEGORY);
  });

  test('without a stored userId every filter carries null, and unanswered questions still count', async () => {
    await AsyncStorage.removeItem('userId');
    server.reset({
      [CATEGORY]: ok({ title: 'Amasano', quiz_groups: [{ id: 10, name: 'Igice 1', questions: [{ id: 7 }, { id: 8 }] }] }),
      [lookup(7, 'null')]: ok({ items: [] }),
      [lookup(8, 'null')]: ok({ items: [] }),
    });
    const progress = await sections.loadCategoryProgress('3');
    expect(server.paths().slice(1).sort()).toEqual([lookup(7, 'null'), lookup(8, 'null')]);
    expect([progress.counted, progress.correct, counts(progress.sections)]).toEqual([2, 0, ['0/2']]);
  });

  test('a category without a title gives an empty title', async () => {
    server.reset({ [CATEGORY]: ok({ id: 3, quiz_groups: [] }) });
    expect((await sections.loadCategoryProgress('3')).title).toBe('');
  });

  test.each<[string, string, Answer | null, string[]]>([
    ['the request is refused', '3', { status: 500, body: { message: 'Category down' } }, [CATEGORY]],
    ['the answer has no data', '3', { status: 200, body: {} }, [CATEGORY]],
    ['the answer has no quiz_groups', '3', ok({ id: 3, title: 'Amasano' }), [CATEGORY]],
    ['no token stored: nothing is sent', '3', null, []],
    ['an empty id: nothing is sent', '', ok({ quiz_groups: [] }), []],
    ['the id "..": nothing is sent', '..', ok({ quiz_groups: [] }), []],
  ])('%s: the load fails', async (_case, id, answer, paths) => {
    if (answer === null) await AsyncStorage.removeItem('accessToken');
    server.reset(answer === null ? {} : { [CATEGORY]: answer });
    await expect(sections.loadCategoryProgress(id)).rejects.toBeDefined();
    expect(server.paths()).toEqual(paths);
  });
});

describe('shares', () => {
  test.each<[number, number, string]>([
    [2, 3, '66.67'],
    [1, 3, '33.33'],
    [1, 32, '3.13'],
    [5, 32, '15.63'],
    [1, 160, '0.63'],
    // the double of 201 ÷ 20000 × 100 lies just below 1.005
    [201, 20000, '1.00'],
    [3, 8, '37.50'],
    [4, 4, '100.00'],
    [0, 5, '0.00'],
    [0, 0, '0'],
  ])('%i correct of %i counted: %s', (correct, counted, share) => {
    expect(sections.correctShare(correct, counted)).toBe(share);
  });

  test.each<[number, number, number]>([
    [1, 3, 33],
    [2, 3, 67],
    [1, 8, 13],
    [23, 40, 58],
    [4, 10, 40],
    [0, 0, 0],
  ])('%i answered of %i: %i%%', (answered, total, percent) => {
    const section = (score: number, totalQuestions: number) => ({ id: 1, name: 'a', score, totalQuestions });
    // spread over two sections, so the sums are taken over the category
    const list = [section(Math.ceil(answered / 2), Math.ceil(total / 2)), section(Math.floor(answered / 2), Math.floor(total / 2))];
    expect(sections.answeredShare(list)).toEqual({ percent, fraction: total > 0 ? answered / total : 0 });
  });
});

describe('tabs and counts', () => {
  const list: SectionProgress[] = [
    { id: 1, name: 'a', score: 3, totalQuestions: 10 },
    { id: 2, name: 'b', score: 0, totalQuestions: 0 },
    { id: 3, name: 'c', score: 4, totalQuestions: 4 },
    { id: 4, name: 'd', score: 0, totalQuestions: 2 },
  ];
  test('"Ibisigaye" holds the sections not done, "Ibyakozwe" the done ones, in order', () => {
    expect(sections.sectionsOfTab(list, 'Ibisigaye').map((s) => s.id)).toEqual([1, 4]);
    expect(sections.sectionsOfTab(list, 'Ibyakozwe').map((s) => s.id)).toEqual([2, 3]);
    expect(sections.answeredAndRemaining(list)).toEqual({ answered: 7, remaining: 9 });
  });
});

describe('what a section card hands to the question screen', () => {
  const section: SectionProgress = { id: 12, name: 'Imvugo y’inka', score: 1, totalQuestions: 3 };
  test.each<[string, { id: string; url: string } | undefined, Record<string, string>]>([
    [
      'from the quiz group: the way back included',
      { id: '6', url: 'http://svc.test/uploads/ntibavuga-bavuga.svg' },
      {
        id: '12',
        title: 'Ntibavuga - Bavuga',
        quizGroup: 'Imvugo y’inka',
        mainId: '6',
        mainUrl: 'http://svc.test/uploads/ntibavuga-bavuga.svg',
      },
    ],
    ['from the score group: no way back', undefined, { id: '12', title: 'Ntibavuga - Bavuga', quizGroup: 'Imvugo y’inka' }],
  ])('%s', (_case, main, params) => {
    expect(sections.playerParams(section, 'Ntibavuga - Bavuga', main)).toEqual(params);
  });

  test.each<[string, { id?: string | string[]; url?: string | string[] }, { id: string; url: string }]>([
    ['both given', { id: '3', url: 'http://svc.test/a.svg' }, { id: '3', url: 'http://svc.test/a.svg' }],
    ['url missing', { id: '3' }, { id: '3', url: '' }],
    ['id repeated', { id: ['3', '4'], url: '' }, { id: '', url: '' }],
  ])('route parameters: %s', (_case, params, expected) => {
    expect(sections.categoryParams(params)).toEqual(expected);
  });
});
