import AsyncStorage from '@react-native-async-storage/async-storage';
import { format } from 'node:util';

import { resultAsShown } from './support/asShown';
import { signedIn } from './support/signedIn';
import { type Answer, sentPath, watchNotices, withTestServer } from './support/testService';

jest.mock('../config', () => require('./support/testService').testConfig);

const TOKEN = 'tok-77b0';
const server = withTestServer();
const { shown } = watchNotices();
const errorLog = signedIn(TOKEN, '7');

// Loaded once the server listens: the client reads its base address at creation.
let result: ReturnType<typeof resultAsShown>;
let content: typeof import('../content');

beforeAll(() => {
  result = resultAsShown(require('../result'));
  content = require('../content');
});

const consoleLines = () => errorLog.mock.calls.map((call) => format(...call));
const item = (question_id: number, is_correct: boolean) => ({ question_id, selected_option: { is_correct } });
const ids = (n: number) => Array.from({ length: n }, (_, i) => i + 1);
// `correct` right answers then `wrong` wrong ones, one per question from 1.
const answers = (correct: number, wrong: number) => [
  ...ids(correct).map((id) => item(id, true)),
  ...ids(wrong).map((id) => item(correct + id, false)),
];

describe('the section score', () => {
  test.each<[string, number[], ReturnType<typeof item>[], number]>([
    ['7 of 10', ids(10), answers(7, 3), 70],
    ['2 of 3', ids(3), answers(2, 1), 67],
    ['1 of 8 (12.5 rounds up)', ids(8), answers(1, 0), 13],
    ['0 of 5', ids(5), answers(0, 5), 0],
    ['10 of 10', ids(10), answers(10, 0), 100],
    ['an answer repeated counts once, by the first item', ids(2), [item(1, true), item(1, true), item(2, false), item(2, true)], 50],
    ['an item of another question does not count', ids(2), [item(1, true), item(9, true)], 50],
    ['no question', [], [], 0],
    ['29 of 200 (14.5 exactly rounds up)', ids(200), answers(29, 0), 15],
  ])('%s', (_case, questionIds, items, score) => {
    expect(result.sectionScore(questionIds, items as never)).toBe(score);
  });
});

describe('loading the result', () => {
  const section = (questionIds: number[]): Answer => ({
    status: 200,
    body: { data: { id: 12, questions: questionIds.map((id) => ({ id, options: [], responses: [] })) } },
  });
  const SECTION = () => content.resultSectionPath('12');
  const RESPONSES = () => content.sectionResponsesPath([3, 4, 5], '7');

  test('a refusal with a message gives that message', async () => {
    server.reset({ [SECTION()]: { status: 503, body: { message: 'Busy' } } });
    expect(await result.loadResult('12')).toBeNull();
    expect(shown()).toEqual(['Error / Busy']);
  });

  test('the questions in order, then one request for their responses', async () => {
    server.reset({
      [SECTION()]: section([3, 4, 5]),
      [RESPONSES()]: { status: 200, body: { data: { items: [item(3, true), item(5, true), item(4, false)] } } },
    });
    expect(await result.loadResult('12')).toEqual({ questionIds: [3, 4, 5], score: 67 });
    expect(server.paths()).toEqual([sentPath(SECTION()), sentPath(RESPONSES())]);
    expect(server.requests.every((r) => r.authorization === `Bearer ${TOKEN}`)).toBe(true);
  });

  const FIVE = section([3, 4, 5]);
  test.each<[string, Answer, Answer | null]>([
    ['the section fails', { status: 500 }, null],
    ['the section gets no answer', 'drop', null],
    ['the section has no data', { status: 200, body: {} }, null],
    ['the section has no questions list', { status: 200, body: { data: { id: 12 } } }, null],
    ['the responses fail', FIVE, 'drop'],
    ['the responses have no items', FIVE, { status: 200, body: { data: {} } }],
    ['an item without selected_option', FIVE, { status: 200, body: { data: { items: [{ question_id: 3 }] } } }],
  ])('%s: the failure notice and the console line', async (_case, sectionAnswer, responsesAnswer) => {
    server.reset({ [SECTION()]: sectionAnswer, ...(responsesAnswer ? { [RESPONSES()]: responsesAnswer } : {}) });
    expect(await result.loadResult('12')).toBeNull();
    expect(shown()).toEqual(['Error / An error occurred.']);
    expect(consoleLines()).toEqual([expect.stringMatching(/^Error fetching quiz data: /)]);
    expect(consoleLines().join()).not.toContain(TOKEN);
  });

  test('no userId: the filter names user_id null', async () => {
    await AsyncStorage.removeItem('userId');
    const responses = content.sectionResponsesPath([3], null);
    server.reset({ [SECTION()]: section([3]), [responses]: { status: 200, body: { data: { items: [] } } } });
    expect(await result.loadResult('12')).toEqual({ questionIds: [3], score: 0 });
    expect(server.paths()[1]).toBe(sentPath(responses));
  });

  test('no section id: nothing is sent', async () => {
    server.reset({});
    expect(await result.loadResult(undefined)).toBeNull();
    expect(server.requests).toEqual([]);
  });
});

describe('"Subiramo"', () => {
  const DELETION = () => content.responseDeletionPath([3, 4, 5], '7');
  test.each<[string, number[] | null, Answer | null, boolean, string[]]>([
    ['deleted in one request', [3, 4, 5], { status: 200, body: { data: { deleted: 3 } } }, true, []],
    ['the deletion fails: stay', [3, 4, 5], { status: 500 }, false, ['Error in deleteWithAuth:', 'Error deleting responses:']],
    ['a loaded section without questions: back at once', [], null, true, []],
    ['the questions are not known: nothing', null, null, false, []],
  ])('%s', async (_case, questionIds, answer, goesBack, lines) => {
    server.reset(answer ? { [DELETION()]: answer } : {});
    expect(await result.retrySection(questionIds)).toBe(goesBack);
    expect(server.requests.map((r) => `${r.method} ${r.path}`)).toEqual(answer ? [`DELETE ${sentPath(DELETION())}`] : []);
    expect(errorLog.mock.calls.map((c) => c[0])).toEqual(lines);
  });

  test('a question id "12,13" cannot make the deletion name other questions', async () => {
    // Joined into the filter as text, it read {"$in":[3,12,13]}: questions 12 and 13 of other sections.
    const section = content.resultSectionPath('12');
    server.reset({ [section]: { status: 200, body: { data: { id: 12, questions: [{ id: 3 }, { id: '12,13' }] } } } });
    expect(await result.loadResult('12')).toBeNull();
    expect(server.paths()).toEqual([sentPath(section)]);
    // Nothing was loaded, so "Subiramo" has nothing to delete; ids that reach it all the same are refused.
    expect(await result.retrySection(null)).toBe(false);
    expect(await result.retrySection([3, '12,13'] as never)).toBe(false);
    expect(server.requests.filter((r) => r.method === 'DELETE')).toEqual([]);
    expect(errorLog.mock.calls.map((c) => c[0])).toEqual(['Error fetching quiz data:', 'Error deleting responses:']);
  });

  test('no userId: only the console line', async () => {
    await AsyncStorage.removeItem('userId');
    server.reset({});
    expect(await result.retrySection([3, 4, 5])).toBe(false);
    expect(consoleLines()).toEqual(['User ID not found']);
    expect(server.requests).toEqual([]);
  });
});
