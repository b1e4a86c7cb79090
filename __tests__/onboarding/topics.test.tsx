import 'react-native-gesture-handler/jestSetup';
import '@testing-library/react-native/extend-expect';

import { Text } from 'react-native';
import PaginationDot from 'react-native-animated-pagination-dot';
import { State } from 'react-native-gesture-handler';
import { fireGestureHandler } from 'react-native-gesture-handler/jest-utils';
import { type Href, router } from 'expo-router';
import { act, fireEvent, renderRouter, screen } from 'expo-router/testing-library';

import GroupLayout from '@/app/(onboarding)/_layout';
import Amasano from '@/app/(onboarding)/amasano';
import Home from '@/app/(onboarding)/home';
import Ibisakuzo from '@/app/(onboarding)/ibisakuzo';
import Ikeshamvugo from '@/app/(onboarding)/ikeshamvugo';
import Indamukanyo from '@/app/(onboarding)/indamukanyo';
import Start from '@/app/(onboarding)/index';
import Inshoberamahanga from '@/app/(onboarding)/inshoberamahanga';
import Ntibavuga from '@/app/(onboarding)/ntibavuga';
import Welcome from '@/app/(onboarding)/welcome';

jest.mock('../../global.css', () => ({}));
// The router's test helpers swap in reanimated's mock, which lacks the scroll-offset hook.
jest.mock('react-native-reanimated/mock', () => {
  const mock = jest.requireActual('react-native-reanimated/mock');
  return { ...mock, useScrollViewOffset: () => ({ value: 0 }) };
});

const routes = {
  '(onboarding)/_layout': GroupLayout,
  '(onboarding)/index': Start,
  '(onboarding)/indamukanyo': Indamukanyo,
  '(onboarding)/amasano': Amasano,
  '(onboarding)/ntibavuga': Ntibavuga,
  '(onboarding)/ikeshamvugo': Ikeshamvugo,
  '(onboarding)/inshoberamahanga': Inshoberamahanga,
  '(onboarding)/ibisakuzo': Ibisakuzo,
  '(onboarding)/sample': () => <Text>sample question</Text>,
  '(onboarding)/welcome': Welcome,
  '(onboarding)/home': Home,
  '(auth)/index': () => <Text>sign-in screen</Text>,
};

const topics = [
  { path: '/indamukanyo', title: 'INDAMUKANYO', subtitle: null, page: 0, next: '/amasano' },
  { path: '/amasano', title: 'AMASANO', subtitle: null, page: 1, next: '/ntibavuga' },
  { path: '/ntibavuga', title: 'NTIBAVUGA - BAVUGA', subtitle: 'Tunoze Ikinyarwanda', page: 2, next: '/ikeshamvugo' },
  { path: '/ikeshamvugo', title: 'IKESHAMVUGO', subtitle: null, page: 3, next: '/inshoberamahanga' },
  { path: '/inshoberamahanga', title: 'INSHOBERAMAHANGA', subtitle: 'INSHAMARENGA', page: 4, next: '/ibisakuzo' },
  { path: '/ibisakuzo', title: 'IBISAKUZO', subtitle: null, page: 5, next: '/sample' },
];

const subtitles = ['Tunoze Ikinyarwanda', 'INSHAMARENGA'];

/** Opens the first page, then pushes the topic at `path` over it. */
function openTopic(path: string) {
  renderRouter(routes, { initialUrl: '/' });
  act(() => router.push(path as Href));
  expect(screen).toHavePathname(path);
}

function drag(state: State, translationX: number) {
  act(() =>
    fireGestureHandler(screen.getByTestId('topic-swipe'), [
      { state: State.BEGAN },
      { state: State.ACTIVE, translationX },
      { state, translationX },
    ]),
  );
}

describe('topic screens', () => {
  test.each(topics)('$path: own dot, subtitle, title twice, then $next', ({ path, title, subtitle, page, next }) => {
    openTopic(path);
    const dots = screen.UNSAFE_getAllByType(PaginationDot).at(-1)!;
    expect(dots.props).toMatchObject({ curPage: page, maxPage: 6, activeDotColor: 'black', sizeRatio: 1 });
    expect(screen.getAllByText(title)).toHaveLength(2);
    for (const other of subtitles) {
      if (other === subtitle) expect(screen.getByText(other)).toBeOnTheScreen();
      else expect(screen.queryByText(other)).toBeNull();
    }
    fireEvent.press(screen.getAllByText('Gukomeza →').at(-1)!);
    expect(screen).toHavePathname(next);
  });

  test('"Harenge" opens the sign-in screen', () => {
    openTopic('/ikeshamvugo');
    fireEvent.press(screen.getByText('Harenge'));
    expect(screen.getByText('sign-in screen')).toBeOnTheScreen();
  });
});

describe('swipe on a topic screen', () => {
  test.each([
    ['ended 51 px to the left', State.END, -51, '/inshoberamahanga'],
    ['ended 50 px to the left', State.END, -50, '/ikeshamvugo'],
    ['ended 50 px to the right', State.END, 50, '/ikeshamvugo'],
    ['ended 51 px to the right', State.END, 51, '/'],
    ['cancelled far to the left', State.CANCELLED, -300, '/ikeshamvugo'],
    ['failed far to the right', State.FAILED, 300, '/ikeshamvugo'],
  ])('%s', (_name, state, translationX, expected) => {
    openTopic('/ikeshamvugo');
    drag(state, translationX);
    expect(screen).toHavePathname(expected);
  });

  test('a drag to the right on the first topic returns to the first page', () => {
    openTopic('/indamukanyo');
    drag(State.END, 120);
    expect(screen).toHavePathname('/');
  });

  test('a drag to the left on the last topic opens the sample question', () => {
    openTopic('/ibisakuzo');
    drag(State.END, -120);
    expect(screen.getByText('sample question')).toBeOnTheScreen();
  });
});
