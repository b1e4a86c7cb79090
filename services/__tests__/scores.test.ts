import AsyncStorage from '@react-native-async-storage/async-storage';

import type { QuizGroupRecord, ResponseRecord } from '../content';
import type { QuizSummary } from '../scores';
import { scoresAsShown } from './support/asShown';
import { signedIn } from './support/signedIn';
import { type Answer, sentPath, withTestServer } from './support/testService';

jest.mock('../config', () => require('./support/testService').testConfig);

const server = withTestServer();
const errorLog = signedIn('tok-5c1', '42');
// Loaded once the server listens: the client reads its base address at creation.
let scores: ReturnType<typeof scoresAsShown>;
let content: typeof import('../content');

beforeAll(() => {
  scores = scoresAsShown(require('../scores'));
  content = require('../content');
});

const consoleLines = () => errorLog.mock.calls.map((c) => c.map(String).join(' '));
const ok = (data: unknown): Answer => ({ status: 200, body: { data } });

const quiz = (id: number | string, title = `Category ${id}`, url?: string) => ({
  id: id as number,
  title,
  Icon: url === undefined ? null : { id: 1, url },
});
const section = (id: number, category: ReturnType<typeof quiz>, questionIds: number[]): QuizGroupRecord => ({
  id,
  name: `Section ${id}`,
  quiz: category,
  questions: questionIds.map((q) => ({ id: q })),
});
const response = (questionId: number | string, correct: boolean): ResponseRecord => ({
  user_id: 42,
  question_id: questionId as number,
  selected_option: { id: 1, option_text: 'x', is_correct: correct },
});

describe('summaries', () => {
  test.each<[string, (number | string)[], (number | string)[]]>([
    ['listed 7, 3, 7: category 3 first', [7, 3, 7], [3, 7]],
    ['integer-like ids ascending, the others after in listed order', ['05', 4294967295, 12, 2, '007', '5'], [2, '5', 12, '05', 4294967295, '007']],
  ])('%s', (_case, categoryIds, order) => {
    const sections = categoryIds.map((id, i) => section(100 + i, quiz(id), []));
    const result = scores.summarize(sections, new Map());
    expect(result.map((s) => s.id)).toEqual(order);
    const seven = result.find((s) => s.id === 7);
    if (seven) expect(seven.groups.map((g) => g.id)).toEqual([100, 102]);
  });

  test('counts per section, the icon address, a section without questions counts as completed', () => {
    const art = quiz(7, 'Amasano', 'http://svc.test/uploads/amasano.svg');
    const sections = [
      section(1, art, [11, 12, 13]),
      section(2, art, [21]),
      { id: 3, name: 'Empty', quiz: art }, // no questions at all
      section(4, quiz(8, 'Ibisakuzo', ''), [41]),
    ];
    const answers = scores.answerMap([[response(11, true), response(12, false), response(21, true)]]);
    const [seven, eight] = scores.summarize(sections, answers);
    expect(seven).toEqual<QuizSummary>({
      id: 7,
      title: 'Amasano',
      iconUrl: 'http://svc.test/uploads/amasano.svg',
      groups: [
        { id: 1, name: 'Section 1', totalQuestions: 3, answeredQuestions: 2 },
        { id: 2, name: 'Section 2', totalQuestions: 1, answeredQuestions: 1 },
        { id: 3, name: 'Empty', totalQuestions: 0, answeredQuestions: 0 },
      ],
      totalQuestions: 4,
      correctAnswers: 2,
    });
    expect(scores.completedSections(seven)).toBe(2);
    expect(eight.iconUrl).toBeNull();
    expect(scores.completedSections(eight)).toBe(0);
  });

  test('the answer map: the later item wins, each item under its own question_id, ids as text', () => {
    const map = scores.answerMap([
      [response(5, false), response(5, true)],
      [response('6', true), response(9, true)], // returned by the lookup of 6, filed under 9 too
      [response(6, false)],
      [response(0, true), null, { ...response(8, true), question_id: '' as unknown as number }],
    ]);
    expect([...map.keys()]).toEqual(['5', '6', '9']);
    expect(map.get('5')?.selected_option?.is_correct).toBe(true);
    expect(map.get('6')?.selected_option?.is_correct).toBe(false);
  });

  test.each([
    ['3 of 8: 37.5 rounds up', 3, 8, 38],
    ['1 of 8: 12.5 rounds up', 1, 8, 13],
    ['2 of 3', 2, 3, 67],
    ['1 of 3', 1, 3, 33],
    ['all correct', 8, 8, 100],
    ['no questions', 0, 0, 0],
  ])('ring share, %s', (_case, correctAnswers, totalQuestions, share) => {
    expect(scores.ringShare({ correctAnswers, totalQuestions })).toBe(share);
  });
});

describe('load', () => {
  let LIST = '';
  beforeAll(() => (LIST = content.sectionListPath));
  const lookup = (questionId: number, userId: string | null = '42') =>
    sentPath(content.responseLookupPath(questionId, userId));
  const art = quiz(7, 'Amasano');

  test('one lookup per question, all at once; a failed lookup counts as no answer', async () => {
    const sections = [section(1, art, [11, 12]), section(2, quiz(3, 'Ibisakuzo'), [31, 32])];
    const lookups = [11, 12, 31, 32].map((q) => lookup(q));
    server.reset({
      [LIST]: ok({ items: sections }),
      [lookups[0]]: ok({ items: [response(11, false), response(11, true)] }),
      [lookups[1]]: { status: 500, body: { message: 'down' } },
      [lookups[2]]: ok({ items: [response(31, true)] }),
      [lookups[3]]: { status: 200, body: {} },
    });
    server.holdUntil(4, '/api/content/response');
    const result = await scores.loadScores();
    expect(server.paths()[0]).toBe(LIST);
    expect(server.paths().slice(1).sort()).toEqual([...lookups].sort());
    expect(result.map((s) => [s.id, s.correctAnswers, s.totalQuestions, s.groups.map((g) => g.answeredQuestions)])).toEqual([
      [3, 1, 2, [1]],
      [7, 1, 2, [1]],
    ]);
    expect(consoleLines()).toEqual([]);
  });

  test('without a stored userId every filter asks for the user null', async () => {
    await AsyncStorage.removeItem('userId');
    server.reset({ [LIST]: ok({ items: [section(1, art, [11])] }) });
    await scores.loadScores();
    expect(server.paths()).toEqual([LIST, lookup(11, null)]);
    expect(decodeURIComponent(server.paths()[1])).toContain('"user_id":null}');
  });

  test('an empty list: no summaries, no console line', async () => {
    server.reset({ [LIST]: ok({ items: [] }) });
    expect(await scores.loadScores()).toEqual([]);
    expect(consoleLines()).toEqual([]);
  });

  test.each<[string, Answer | null]>([
    ['the list is refused', { status: 500, body: { message: 'down' } }],
    ['the list has no items', ok({})],
    ['the list has no data', { status: 200, body: {} }],
    ['a section has no category', ok({ items: [section(1, art, [11]), { id: 2, name: 'x', questions: [{ id: 21 }] }] })],
    ['no token stored', null],
  ])('%s: no summaries, no lookup, the console line', async (_case, answer) => {
    if (answer === null) await AsyncStorage.removeItem('accessToken');
    server.reset(answer === null ? {} : { [LIST]: answer });
    expect(await scores.loadScores()).toEqual([]);
    expect(server.paths()).toEqual(answer === null ? [] : [LIST]);
    expect(consoleLines()).toHaveLength(1);
    expect(consoleLines()[0]).toMatch(/^Error fetching quiz data: /);
  });
});
