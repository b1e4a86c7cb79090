import '@testing-library/react-native/extend-expect';

import AsyncStorage from '@react-native-async-storage/async-storage';
import { router, useLocalSearchParams } from 'expo-router';
import { act, fireEvent, renderRouter, screen, waitFor } from 'expo-router/testing-library';
import type { ReactElement } from 'react';
import { StyleSheet, Text } from 'react-native';

import { signedIn } from '@/services/__tests__/support/signedIn';
import { type Answer, sentPath, watchNotices, withTestServer } from '@/services/__tests__/support/testService';

jest.mock('@/global.css', () => ({}));

jest.mock('@/services/config', () => require('@/services/__tests__/support/testService').testConfig);

const TOKEN = 'tok-c3d9';
// renderRouter turns fake timers on; a pause for the loopback answers needs a real one.
const realSetTimeout = global.setTimeout;
const settle = () => act(() => new Promise<void>((resolve) => realSetTimeout(resolve, 50)));
const server = withTestServer();
const { list: notices } = watchNotices();
// Loaded once the server listens: the service client reads its base address at creation.
let Player: () => ReactElement | null;
let Result: () => ReactElement;
let content: typeof import('@/services/content');

beforeAll(() => {
  Player = require('@/app/(quiz)/index').default;
  Result = require('@/app/(quiz)/success').default;
  content = require('@/services/content');
});
signedIn(TOKEN, '7');
afterEach(() => jest.restoreAllMocks());

function Category() {
  const params = useLocalSearchParams();
  return <Text>{`category ${JSON.stringify(params)}`}</Text>;
}

function open(initialUrl: string) {
  return renderRouter(
    {
      '(quiz)/index': Player,
      '(quiz)/success': Result,
      '(quiz)/icyiciro': Category,
      '(tabs)/index': () => <Text>home</Text>,
      '(auth)/index': () => <Text>sign-in</Text>,
    },
    { initialUrl },
  );
}

const POST = '/api/content/response/';
const posts = () => server.requests.filter((r) => r.method === 'POST');
const deletions = () => server.requests.filter((r) => r.method === 'DELETE');
const rowColour = (letter: string) => StyleSheet.flatten(screen.getByTestId(`option-${letter}`).props.style).backgroundColor;
const action = () => screen.getByTestId('quiz-action');

// Three questions; the learner (7) has answered the first.
const SECTION = {
  data: {
    id: 12,
    questions: [
      { id: 41, question_text: 'Q1', options: [{ id: 410, option_text: 'x', is_correct: true }], responses: [{ user_id: 7 }] },
      {
        id: 42,
        question_text: '<p>Ni iyihe <b>ndamukanyo</b>?</p>',
        hint_text: 'ndamukanyo',
        feedback_text: 'Mwaramutse = mu gitondo',
        options: [
          { id: 420, option_text: 'Mwaramutse', is_correct: true },
          { id: 421, option_text: 'Mwiriwe', is_correct: false },
        ],
        responses: [{ user_id: 8 }],
      },
      {
        id: 43,
        question_text: 'Q3',
        options: [
          { id: 430, option_text: 'Yego', is_correct: false },
          { id: 431, option_text: 'Oya', is_correct: true },
        ],
        responses: [],
      },
    ],
  },
};
const PLAYER_URL = '/?id=12&title=Indamukanyo&quizGroup=Igice cya Mbere&mainId=3&mainUrl=http://svc.test/i.svg';

function serveSection(extra: Record<string, Answer> = {}) {
  server.reset({ [content.sectionPath('12')]: { status: 200, body: SECTION }, ...extra });
}

describe('the question player', () => {
  test('a visit plays from the first unanswered question; a double "Emeza" posts once and marks what was sent', async () => {
    let release = () => {};
    serveSection({ [POST]: { status: 200, body: {}, after: new Promise<void>((resolve) => (release = resolve)) } });
    const view = open(PLAYER_URL);
    await screen.findByText('Ikibazo cya 2/3');
    // the header's title and the heading
    expect(screen.getAllByText('Indamukanyo')).toHaveLength(2);

    fireEvent.press(screen.getByTestId('option-B'));
    fireEvent.press(action());
    fireEvent.press(action());
    // while the post is pending another row takes no press
    fireEvent.press(screen.getByTestId('option-A'));
    await waitFor(() => expect(posts()).toHaveLength(1));
    expect(rowColour('B')).toBe('#e2e8f0');
    await act(async () => release());

    await screen.findByText('Komeza →');
    expect(posts()).toHaveLength(1);
    expect(JSON.parse(posts()[0].body)).toMatchObject({ user_id: '7', question_id: 42, selected_option_id: '421' });
    expect([rowColour('A'), rowColour('B')]).toEqual(['#EDFFF6', '#F3DADA']);
    expect(screen.getByTestId('explanation')).toHaveTextContent('IgisobanuroMwaramutse = mu gitondo');

    // two presses during the fade move on by one question, which fades in once
    const next = action();
    fireEvent.press(next);
    act(() => jest.advanceTimersByTime(100));
    fireEvent.press(next);
    // each sample: whether the next question (Q3) is on show, and the opacity
    const trace: [boolean, number][] = [];
    for (let t = 0; t < 1000; t += 50) {
      trace.push([screen.queryByText('Q3') !== null, StyleSheet.flatten(screen.getByTestId('question-fade').props.style).opacity]);
      await act(async () => jest.advanceTimersByTime(50));
    }
    const shownAt = trace.findIndex(([next]) => next);
    const opacities = (from: number, to?: number) => trace.slice(from, to).map(([, opacity]) => opacity);
    expect(trace.slice(shownAt).every(([next]) => next)).toBe(true);
    expect(opacities(0, shownAt)).toEqual(opacities(0, shownAt).sort((a, b) => b - a));
    expect(opacities(shownAt)[0]).toBeLessThan(0.1);
    expect(opacities(shownAt)).toEqual(opacities(shownAt).sort((a, b) => a - b));
    expect(trace.at(-1)).toEqual([true, 1]);
    expect(screen.getByText('Ikibazo cya 3/3')).toBeTruthy();
    expect(screen.getByText('Emeza')).toBeTruthy();
    fireEvent.press(screen.getByTestId('option-B'));
    fireEvent.press(action());
    await screen.findByText('Rangiza ibibazo');
    // the second press comes before the push has been drawn
    const finish = action();
    act(() => {
      fireEvent.press(finish);
      fireEvent.press(finish);
    });
    await waitFor(() => expect(screen).toHavePathname('/success'));
    // the stack draws its top screen only: a second result would be seen in the state alone
    expect(view.getRouterState()?.routes.map((route) => route.name)).toEqual(['(quiz)/index', '(quiz)/success']);
    expect(screen).toHaveSearchParams({
      quizGroupId: '12',
      quizGroup: 'Igice cya Mbere',
      mainId: '3',
      mainUrl: 'http://svc.test/i.svg',
    });
  });

  test('confirming without a token tells the learner and opens sign-in', async () => {
    serveSection();
    open(PLAYER_URL);
    await screen.findByText('Ikibazo cya 2/3');
    await AsyncStorage.removeItem('accessToken');
    fireEvent.press(screen.getByTestId('option-A'));
    fireEvent.press(action());
    await screen.findByText('sign-in');
    expect(notices().map((n) => n.text)).toEqual(['User is not logged in.']);
    expect(posts()).toEqual([]);
  });

  test('the back arrow opens the category with its id and icon address', async () => {
    serveSection();
    open(PLAYER_URL);
    fireEvent.press(await screen.findByTestId('quiz-back'));
    await screen.findByText('category {"id":"3","url":"http://svc.test/i.svg"}');
  });

  test('no id and nothing to go back to: the home opens', async () => {
    server.reset({});
    open('/?title=x');
    await screen.findByText('home');
    expect(notices().map((n) => n.text)).toEqual(['Quiz ID is missing.']);
    expect(server.requests).toEqual([]);
  });
});

describe('the section result', () => {
  const RESULT_URL = '/success?quizGroupId=12&quizGroup=Igice cya Mbere&mainId=3&mainUrl=http://svc.test/i.svg';
  const CATEGORY = 'category {"id":"3","url":"http://svc.test/i.svg"}';
  const resultAnswers = (section: Answer): Record<string, Answer> => ({
    [content.resultSectionPath('12')]: section,
    [content.sectionResponsesPath([41, 42, 43], '7')]: {
      status: 200,
      body: { data: { items: [41, 42].map((id) => ({ question_id: id, selected_option: { is_correct: true } })) } },
    },
    [content.responseDeletionPath([41, 42, 43], '7')]: { status: 200, body: {} },
  });

  test('the score from the service; a double "Subiramo" deletes once and opens the category once', async () => {
    server.reset(resultAnswers({ status: 200, body: SECTION }));
    open(RESULT_URL);
    expect(screen.getByText('Igice cya Mbere')).toBeTruthy();
    expect(screen.getByText('Urangije igice cya mbere, komeza ku kindi gice gikurikiraho')).toBeTruthy();
    await waitFor(() => expect(screen.getByTestId('result-score')).toHaveTextContent('67%'));

    fireEvent.press(screen.getByText('Subiramo'));
    fireEvent.press(screen.getByText('Subiramo'));
    await screen.findByText(CATEGORY);
    await settle();
    expect(deletions().map((r) => r.path)).toEqual([sentPath(content.responseDeletionPath([41, 42, 43], '7'))]);
    expect(screen.getAllByText(CATEGORY, { includeHiddenElements: true })).toHaveLength(1);
  });

  test('a "Subiramo" whose deletion ends after the learner has gone on opens nothing over the new section', async () => {
    let release = () => {};
    const deletion = content.responseDeletionPath([41, 42, 43], '7');
    server.reset({
      ...resultAnswers({ status: 200, body: SECTION }),
      [content.sectionPath('12')]: { status: 200, body: SECTION },
      [deletion]: { status: 200, body: {}, after: new Promise<void>((r) => (release = r)) },
    });
    open(RESULT_URL);
    // the router's test renderer runs the pending timers at each navigation, the held deletion's time-out among them
    jest.useRealTimers();
    await waitFor(() => expect(screen.getByTestId('result-score')).toHaveTextContent('67%'));
    fireEvent.press(screen.getByText('Subiramo'));
    await waitFor(() => expect(deletions()).toHaveLength(1));
    fireEvent.press(screen.getByText('Komeza →'));
    await screen.findByText(CATEGORY);
    act(() => router.push(PLAYER_URL));
    await screen.findByText('Ikibazo cya 2/3');
    await act(async () => release());
    await settle();
    expect(screen).toHavePathname('/');
    expect(screen.queryByText(CATEGORY)).toBeNull();
  });

  test('while the load is pending the way back works and "Subiramo" resets nothing', async () => {
    let release = () => {};
    server.reset(resultAnswers({ status: 200, body: SECTION, after: new Promise<void>((r) => (release = r)) }));
    open(RESULT_URL);
    await waitFor(() => expect(server.requests).toHaveLength(1));
    fireEvent.press(screen.getByText('Subiramo'));
    await settle();
    expect(screen).toHavePathname('/success');
    fireEvent.press(screen.getByText('Komeza →'));
    await screen.findByText(CATEGORY);
    await act(async () => release());
    expect(deletions()).toEqual([]);
  });
});
