import { useLocalSearchParams, router } from 'expo-router';
import { act, fireEvent, renderRouter, screen, waitFor } from 'expo-router/testing-library';
import { useEffect } from 'react';
import { Text } from 'react-native';
import SvgIcon from '@/components/SvgIcon';

import type { CategoryItem } from '@/services/home';

import { holdIconDownloads, press } from '../../__tests__/support/routeScreens';

import ScoresLayout from '../(amanota)/_layout';
import TabLayout from '../_layout';
import HomeScreen from '../index';

// The chains themselves are tested against a server (services/__tests__/home.test.ts);
// here they are held so the screen's wiring can be watched.
let releaseCatalogue: (items: CategoryItem[] | null) => void = () => {};
const mockLoadAccount = jest.fn(async () => ({ next: 'show', fullName: 'Uwase Aline' }));
jest.mock('@/services/home', () => ({
  ...jest.requireActual('@/services/home'),
  loadAccount: () => mockLoadAccount(),
  loadCatalogue: () =>
    new Promise((resolve) => {
      releaseCatalogue = (items) => resolve(items ? { next: 'show', categories: items } : { next: 'stay' });
    }),
}));

const mounts: Record<string, number> = {};
function standIn(name: string) {
  return function StandIn() {
    const { id, url } = useLocalSearchParams();
    useEffect(() => {
      mounts[name] = (mounts[name] ?? 0) + 1;
    }, []);
    return <Text>{`${name} ${JSON.stringify({ id, url })}`}</Text>;
  };
}

const routes = {
  '(tabs)/_layout': TabLayout,
  '(tabs)/index': HomeScreen,
  '(tabs)/profile': standIn('profile'),
  '(tabs)/(amanota)/_layout': ScoresLayout,
  '(tabs)/(amanota)/index': standIn('overview'),
  '(tabs)/(amanota)/icyiciro': standIn('category scores'),
  '(tabs)/(amanota)/igice': standIn('section scores'),
  '(quiz)/icyiciro': standIn('category'),
};

const ITEMS: CategoryItem[] = [
  { id: '3', title: 'Indamukanyo', iconUrl: 'http://svc.test/uploads/indamukanyo.svg' },
  { id: '4', title: 'Inshoberamahanga', iconUrl: '' },
  { id: '1', title: 'Ibisakuzo', iconUrl: 'http://svc.test/uploads/ibisakuzo.svg' },
];

holdIconDownloads();
beforeEach(() => {
  for (const key of Object.keys(mounts)) delete mounts[key];
  mockLoadAccount.mockClear();
});

test('a search typed before the list arrives filters it; a cell opens its category with id and url', async () => {
  renderRouter(routes, { initialUrl: '/' });
  await waitFor(() => expect(screen.getByText('Uwase Aline')).toBeTruthy());
  fireEvent.changeText(screen.getByPlaceholderText('Shakisha ikintu'), 'IBI');
  await act(async () => releaseCatalogue(ITEMS));

  expect(screen.getByText('Ibisakuzo')).toBeTruthy();
  expect(screen.queryByText('Indamukanyo')).toBeNull();
  expect(screen.UNSAFE_getAllByType(SvgIcon).map((svg) => [svg.props.uri, svg.props.width, svg.props.height])).toEqual([
    ['http://svc.test/uploads/ibisakuzo.svg', '100%', 100],
  ]);

  fireEvent.changeText(screen.getByPlaceholderText('Shakisha ikintu'), 'inshobera');
  expect(screen.getByText('No Icon')).toBeTruthy();
  await press('Inshoberamahanga');
  await waitFor(() => expect(screen.getByText('category {"id":"4","url":""}')).toBeTruthy());
});

test('tab screens are created once and keep their state; pressing "Amanota" again returns to the overview', async () => {
  renderRouter(routes, { initialUrl: '/' });
  await act(async () => releaseCatalogue(ITEMS));
  expect(mounts.profile).toBeUndefined();

  await press('Umwirondoro');
  await press('Ahabanza');
  await press('Umwirondoro');
  await press('Amanota');
  expect(mounts).toEqual({ profile: 1, overview: 1 });
  await press('Ahabanza');
  expect(screen.getByText('Indamukanyo')).toBeTruthy();
  expect(mockLoadAccount).toHaveBeenCalledTimes(1);

  await press('Amanota');
  act(() => router.push({ pathname: '/(tabs)/(amanota)/icyiciro', params: { id: '3' } }));
  await waitFor(() => expect(screen.getByText('category scores {"id":"3"}')).toBeTruthy());
  await press('Amanota');
  // the stack pops on the next animation frame (the router's test renderer runs fake timers)
  act(() => jest.runOnlyPendingTimers());
  expect(screen.queryByText('category scores {"id":"3"}')).toBeNull();
  expect(screen).toHavePathname('/');
  expect(screen.getByText('overview {}')).toBeTruthy();
});
