import AsyncStorage from '@react-native-async-storage/async-storage';
import { format } from 'node:util';

import { sectionPath } from '../content';
import { Load } from '../dispatch';
import * as player from '../player';
import { loadSection } from '../player';
import type { QuizQuestion } from '../questions';
import { signedIn } from './support/signedIn';
import { type Answer, sentPath, watchNotices, withTestServer } from './support/testService';

jest.mock('../config', () => require('./support/testService').testConfig);

const TOKEN = 'tok-5e1a';
const server = withTestServer();
const { shown } = watchNotices();
const errorLog = signedIn(TOKEN, '7');

// `confirmAnswer` read as before its outcome: 'answered' or 'unanswered', sign-in as a callback.
async function confirmAnswer(question: QuizQuestion | undefined, optionId: string, openSignIn: () => void) {
  const outcome = await player.confirmAnswer(question, optionId);
  if (outcome.next !== 'signIn') return outcome.next;
  openSignIn();
  return 'unanswered';
}

// As the console would print the lines, objects expanded.
const consoleText = () => errorLog.mock.calls.map((call) => format(...call)).join('\n');
const SECTION = () => sectionPath('12');
const POST = '/api/content/response/';

const question = (id: number, answeredBy?: unknown) => ({
  id,
  question_text: `Ikibazo ${id}`,
  options: [
    { id: id * 10, option_text: 'a', is_correct: true },
    { id: id * 10 + 1, option_text: 'b', is_correct: false },
  ],
  responses: answeredBy === undefined ? [] : [{ user_id: answeredBy }],
});

describe('loading a section', () => {
  const ok = (data: unknown): Answer => ({ status: 200, body: { data } });
  const FAILED = 'An error occurred while fetching quiz data.';
  test.each<[string, Answer, string, string | undefined, boolean]>([
    ['200 without data', { status: 200, body: {} }, 'stay', 'Invalid quiz data format.', false],
    ['200 without a questions list', ok({ id: 12, questions: 'none' }), 'stay', 'Invalid quiz data format.', false],
    ['201', { status: 201, body: { data: { questions: [] } } }, 'stay', 'Failed to fetch quiz information.', false],
    ['500', { status: 500, body: { message: 'down' } }, 'stay', FAILED, true],
    ['no answer', 'drop', 'stay', FAILED, true],
    ['an option without id', ok({ questions: [{ id: 1, options: [{ option_text: 'a' }] }] }), 'stay', FAILED, true],
    ['every question answered (user_id as a number)', ok({ questions: [question(1, 7), question(2, '7')] }), 'result', undefined, false],
    ['no question at all', ok({ questions: [] }), 'result', undefined, false],
    ['questions left', ok({ questions: [question(1, 7), question(2, 8), question(3)] }), 'play', undefined, false],
  ])('%s', async (_case, answer, next, notice, logged) => {
    server.reset({ [SECTION()]: answer });
    const outcome = await loadSection('12', 'Amasano');
    expect([outcome.next, outcome.notice]).toEqual([next, notice]);
    expect(consoleText().startsWith('Failed to fetch quiz data:')).toBe(logged);
    expect(consoleText()).not.toContain(TOKEN);
    // one direct GET with the screen's own header only
    expect(server.requests.map((r) => [r.method, r.path, r.authorization, r.headers['content-type']])).toEqual([
      ['GET', sentPath(SECTION()), `Bearer ${TOKEN}`, undefined],
    ]);
    if (outcome.next === 'play') {
      expect(outcome.questionData.questions.map((q) => q.questionNumber)).toEqual([2, 3]);
      expect(outcome.questionData.category).toBe('Amasano');
    }
  });

  test.each<[string, string | undefined, [string, string][], string, string]>([
    ['no id', undefined, [['accessToken', TOKEN]], 'back', 'Quiz ID is missing.'],
    ['an empty id', '', [['accessToken', TOKEN]], 'back', 'Quiz ID is missing.'],
    ['no token', '12', [], 'signIn', 'User is not logged in.'],
    ['an empty token', '12', [['accessToken', '']], 'signIn', 'User is not logged in.'],
  ])('%s: nothing is sent', async (_case, id, stored, next, notice) => {
    server.reset({});
    await AsyncStorage.clear();
    await AsyncStorage.multiSet(stored);
    expect(await loadSection(id, 'x')).toEqual({ next, notice });
    expect(server.requests).toEqual([]);
  });

  test('no userId stored: only responses without a learner count as answered', async () => {
    await AsyncStorage.removeItem('userId');
    server.reset({ [SECTION()]: ok({ questions: [question(1, null), question(2, 7), { ...question(3), responses: [{}] }] }) });
    const outcome = await loadSection('12', 'x');
    expect(outcome.next === 'play' && outcome.questionData.questions.map((q) => q.id)).toEqual([2]);
  });
});

describe('confirming an answer', () => {
  const shownQuestion: QuizQuestion = {
    questionNumber: 3,
    id: 33,
    questionText: 'q',
    explanation: '',
    hint: '',
    options: [],
    correctAnswer: '330',
  };
  const openSignIn = jest.fn();
  beforeEach(() => openSignIn.mockReset());

  test.each<[string, Answer, string[], string[]]>([
    ['200', { status: 200, body: { data: {} } }, [], []],
    ['201', { status: 201, body: {} }, ['Error / Failed to submit the response.'], []],
    [
      '500',
      { status: 500, body: { message: 'db down' } },
      ['Error / An error occurred while submitting the response.'],
      ['Failed to submit response:', 'Server Response:'],
    ],
    ['no answer', 'drop', ['Error / An error occurred while submitting the response.'], ['Failed to submit response:']],
  ])('answered %s: the question is answered whatever the service did', async (_case, answer, expectedNotices, lines) => {
    server.reset({ [POST]: answer });
    expect(await confirmAnswer(shownQuestion, '331', openSignIn)).toBe('answered');
    expect(shown()).toEqual(expectedNotices);
    expect(errorLog.mock.calls.map((c) => c[0])).toEqual(lines);
    expect(consoleText()).not.toContain(TOKEN);
    const [post] = server.requests;
    expect([post.method, post.path, post.authorization, post.headers['content-type']]).toEqual([
      'POST',
      POST,
      `Bearer ${TOKEN}`,
      'application/json',
    ]);
    expect(post.body).toMatch(/^\{"user_id":"7","question_id":33,"selected_option_id":"331","submitted_at":"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d"\}$/);
  });

  test('a service that never answers: the section load and the post end by their time-out, as failures', async () => {
    server.reset({ [SECTION()]: 'hang', [POST]: 'hang' });
    const [load, confirmation] = await Promise.all([loadSection('12', 'x'), confirmAnswer(shownQuestion, '331', openSignIn)]);
    expect(load).toEqual({ next: 'stay', notice: 'An error occurred while fetching quiz data.' });
    // the question counts as answered, as after any failed post
    expect(confirmation).toBe('answered');
    expect(shown()).toEqual(['Error / An error occurred while submitting the response.']);
    expect(consoleText()).toMatch(/no answer \(ECONNABORTED\)/);
  });

  test('a load that ends while its section request is under way aborts the request and writes nothing', async () => {
    server.reset({ [SECTION()]: 'hang' });
    const running = new Load();
    const outcome = loadSection('12', 'x', running);
    while (server.requests.length === 0) await new Promise((resolve) => setTimeout(resolve, 5));
    running.end();
    const stillWaiting = new Promise((resolve) => setTimeout(() => resolve('still waiting'), 5000));
    expect(await Promise.race([outcome, stillWaiting])).toMatchObject({ next: 'stay' });
    expect(consoleText()).toBe(''); // an ended load writes nothing
  });

  test('no userId: user_id is sent as null', async () => {
    await AsyncStorage.removeItem('userId');
    server.reset({ [POST]: { status: 200 } });
    await confirmAnswer(shownQuestion, '331', openSignIn);
    expect(JSON.parse(server.requests[0].body).user_id).toBeNull();
  });

  test('no token: the learner is told, sign-in opens, nothing is sent', async () => {
    await AsyncStorage.removeItem('accessToken');
    server.reset({});
    expect(await confirmAnswer(shownQuestion, '331', openSignIn)).toBe('unanswered');
    expect(shown()).toEqual(['Error / User is not logged in.']);
    expect(openSignIn).toHaveBeenCalledTimes(1);
    expect(server.requests).toEqual([]);
  });

  test.each<[string, string[]]>([
    ['the token', []],
    ['userId', [TOKEN]],
  ])('a failed read of %s: the submit failure, the question stays unanswered', async (_key, readsBefore) => {
    const getItem = jest.mocked(AsyncStorage.getItem);
    for (const value of readsBefore) getItem.mockImplementationOnce(async () => value);
    getItem.mockImplementationOnce(async () => {
      throw new Error('storage is unavailable');
    });
    server.reset({});
    expect(await confirmAnswer(shownQuestion, '331', openSignIn)).toBe('unanswered');
    expect(shown()).toEqual(['Error / An error occurred while submitting the response.']);
    expect(consoleText()).toBe('Failed to submit response: storage is unavailable');
    expect(openSignIn).not.toHaveBeenCalled();
    expect(server.requests).toEqual([]);
  });

  test('a question without id: the notice, nothing is sent', async () => {
    server.reset({});
    expect(await confirmAnswer({ ...shownQuestion, id: 0 }, '331', openSignIn)).toBe('unanswered');
    expect(shown()).toEqual(['Error / No valid question is selected.']);
    expect(errorLog.mock.calls[0][0]).toBe('Current question is undefined or invalid:');
    expect(server.requests).toEqual([]);
  });
});
