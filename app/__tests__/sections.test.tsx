import { router, useLocalSearchParams } from 'expo-router';
import { act, fireEvent, renderRouter, screen, waitFor } from 'expo-router/testing-library';
import { useEffect } from 'react';
import { Pressable, Text } from 'react-native';
import SvgIcon from '@/components/SvgIcon';

import type { CategoryProgress, ProgressLoad } from '@/services/sections';

import QuizLayout from '../(quiz)/_layout';
import CategoryScreen from '../(quiz)/icyiciro';
import ScoresLayout from '../(tabs)/(amanota)/_layout';
import ScoreGroupCategoryScreen from '../(tabs)/(amanota)/icyiciro';
import SectionScoreListScreen from '../(tabs)/(amanota)/igice';
import TabLayout from '../(tabs)/_layout';
import { holdIconDownloads, press } from './support/routeScreens';

// The loader is tested against a server (services/__tests__/sections.test.ts); here
// each load is held until `finishLoads`, so the screens' wiring can be watched.
const PROGRESS: CategoryProgress = {
  title: 'Amasano',
  sections: [
    { id: 11, name: 'Ababyeyi n’abakuru', score: 1, totalQuestions: 4 },
    { id: 12, name: 'Abavandimwe n’ababyara', score: 3, totalQuestions: 3 },
  ],
  counted: 7,
  correct: 3,
};
const pending: (() => void)[] = [];
const mockLoad = jest.fn(
  (_id: string) =>
    new Promise<ProgressLoad>((resolve) => pending.push(() => resolve({ next: 'show', progress: PROGRESS }))),
);
const finishLoads = () =>
  act(async () => {
    for (const finish of pending.splice(0)) finish();
  });
jest.mock('@/services/sections', () => ({
  ...jest.requireActual('@/services/sections'),
  loadCategoryProgress: (id: string) => mockLoad(id),
}));

const mounts: Record<string, number> = {};
function standIn(name: string, next?: () => void) {
  return function StandIn() {
    // the router's own key for a screen pushed within its stack is not a parameter of ours
    const { __EXPO_ROUTER_key: _key, ...params } = useLocalSearchParams();
    useEffect(() => {
      mounts[name] = (mounts[name] ?? 0) + 1;
    }, []);
    return (
      <Pressable onPress={next}>
        <Text>{`${name} ${JSON.stringify(params)}`}</Text>
      </Pressable>
    );
  };
}

const ICON = 'http://svc.test/uploads/amasano.svg';
const routes = {
  '(tabs)/_layout': TabLayout,
  '(tabs)/index': standIn('home'),
  '(tabs)/profile': standIn('profile'),
  '(tabs)/(amanota)/_layout': ScoresLayout,
  '(tabs)/(amanota)/index': standIn('overview', () =>
    router.push({ pathname: '/(tabs)/(amanota)/igice', params: { id: '5', url: ICON } }),
  ),
  '(tabs)/(amanota)/icyiciro': ScoreGroupCategoryScreen,
  '(tabs)/(amanota)/igice': SectionScoreListScreen,
  '(quiz)/_layout': QuizLayout,
  '(quiz)/index': standIn('question'),
  '(quiz)/success': standIn('result'),
  '(quiz)/icyiciro': CategoryScreen,
};

holdIconDownloads();
beforeEach(() => {
  for (const key of Object.keys(mounts)) delete mounts[key];
  mockLoad.mockClear();
});
const questionParams = (params: Record<string, string>) => `question ${JSON.stringify(params)}`;

test('a category of the quiz group: its card opens the question screen with the way back, its arrow the home', async () => {
  renderRouter(routes, { initialUrl: `/(quiz)/icyiciro?id=5&url=${encodeURIComponent(ICON)}` });
  expect(screen.queryByText('AMASANO')).toBeNull();
  await finishLoads();
  // 3 correct of 7 counted
  expect(screen.getByText('42.86%').props.testID).toBe('category-share');
  expect(mockLoad.mock.calls).toEqual([['5']]);
  expect(screen.getByText('AMASANO')).toBeTruthy();
  // the card's icon box and the progress card's, both from the url parameter
  expect(screen.UNSAFE_getAllByType(SvgIcon).map((svg) => svg.props.uri)).toEqual([ICON, ICON]);

  await press('Ababyeyi n’abakuru');
  await waitFor(() =>
    expect(
      screen.getByText(
        questionParams({ id: '11', title: 'Amasano', quizGroup: 'Ababyeyi n’abakuru', mainId: '5', mainUrl: ICON }),
      ),
    ).toBeTruthy(),
  );
  act(() => router.back());
  await waitFor(() => expect(screen.getByTestId('back-arrow')).toBeTruthy());
  await act(async () => fireEvent.press(screen.getByTestId('back-arrow')));
  await waitFor(() => expect(screen.getByText('home {}')).toBeTruthy());
});

test("the score group's list goes back to the overview as it was; its category screen opens a section without the way back", async () => {
  renderRouter(routes, { initialUrl: '/' });
  await press('Amanota');
  await press('overview {}');
  await finishLoads();
  expect(screen.getByText('3/3')).toBeTruthy();
  expect(screen.getByText('1/4')).toBeTruthy();
  expect(mockLoad.mock.calls).toEqual([['5']]);
  await act(async () => fireEvent.press(screen.getByTestId('back-arrow')));
  await waitFor(() => expect(screen.getByText('overview {}')).toBeTruthy());
  expect(mounts.overview).toBe(1);

  act(() => router.push({ pathname: '/(tabs)/(amanota)/icyiciro', params: { id: '5' } }));
  // drawn at once with the first state, filled in when the load ends
  expect(screen.getByText('0%')).toBeTruthy();
  await finishLoads();
  // 4 of 7 questions answered
  expect(screen.getByText('57%')).toBeTruthy();
  await press('Ababyeyi n’abakuru');
  await waitFor(() =>
    expect(screen.getByText(questionParams({ id: '11', title: 'Amasano', quizGroup: 'Ababyeyi n’abakuru' }))).toBeTruthy(),
  );
});
