import AsyncStorage from '@react-native-async-storage/async-storage';
import { Text } from 'react-native';
import { act, fireEvent, renderRouter, screen, waitFor } from 'expo-router/testing-library';
import { router, Stack } from 'expo-router';

import NotFoundScreen from '../+not-found';
import RootLayout from '../_layout';

// The real root layout and not-found screen over stand-in screens of each group.
function screenOf(name: string) {
  return function StandIn() {
    return <Text>{name}</Text>;
  };
}
const GroupLayout = () => <Stack screenOptions={{ headerShown: false }} />;
const routes = {
  _layout: RootLayout,
  '(auth)/_layout': GroupLayout,
  '(onboarding)/_layout': GroupLayout,
  '(quiz)/_layout': GroupLayout,
  '(tabs)/_layout': GroupLayout,
  '+not-found': NotFoundScreen,
  '(auth)/index': screenOf('sign-in'),
  '(auth)/welcome': screenOf('account welcome'),
  '(onboarding)/index': screenOf('introduction'),
  '(onboarding)/welcome': screenOf('introduction welcome'),
  '(quiz)/icyiciro': screenOf('category'),
  '(tabs)/index': screenOf('home'),
};

let errorLog: jest.SpyInstance;
beforeEach(async () => {
  await AsyncStorage.clear();
  errorLog = jest.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => errorLog.mockRestore());

const START = { home: 'home', introduction: 'introduction' } as const;

describe('start route', () => {
  it.each<[string, string | null, string, keyof typeof START]>([
    ['no token', null, '/index.html', 'introduction'],
    ['the empty text', '', '/index.html', 'introduction'],
    ['a token', 'tok', '/index.html', 'home'],
    ['no token at an unknown address', null, '/no/such/page', 'introduction'],
    ['a token at an unknown address', 'tok', '/index', 'home'],
    ['a token at "/" (the sign-in screen)', 'tok', '/', 'home'],
    ['no token at "/welcome"', null, '/welcome', 'introduction'],
    ['a token at "/icyiciro?id=3"', 'tok', '/icyiciro?id=3', 'home'],
  ])('%s: replaces the screen of the address with the %s', async (_case, token, initialUrl, start) => {
    if (token !== null) await AsyncStorage.setItem('accessToken', token);
    renderRouter(routes, { initialUrl });
    await waitFor(() => expect(screen.getByText(START[start])).toBeTruthy());
    expect(screen).toHavePathname('/');
    // replaced, not pushed: nothing to go back to
    expect(router.canGoBack()).toBe(false);
    expect(errorLog).not.toHaveBeenCalled();
  });

  it('a failed token read writes the console line and stays on the screen of the address', async () => {
    const failure = new Error('storage unavailable');
    jest.spyOn(AsyncStorage, 'getItem').mockRejectedValueOnce(failure);
    renderRouter(routes, { initialUrl: '/index.html' });
    await waitFor(() => expect(errorLog).toHaveBeenCalledWith('Error during navigation initialization:', failure));
    expect(screen.getByText("This screen doesn't exist.")).toBeTruthy();
    expect(screen.queryByText('introduction')).toBeNull();
  });
});

describe('not-found screen', () => {
  it('its link navigates inside the application to "/", the sign-in screen', async () => {
    jest.spyOn(AsyncStorage, 'getItem').mockRejectedValueOnce(new Error('keep the not-found screen'));
    renderRouter(routes, { initialUrl: '/index.html' });
    await waitFor(() => expect(screen.getByText('Go to home screen!')).toBeTruthy());
    expect(screen.UNSAFE_getAllByProps({ title: 'Oops!' }).length).toBeGreaterThan(0);
    act(() => {
      fireEvent.press(screen.getByText('Go to home screen!'));
    });
    await waitFor(() => expect(screen.getByText('sign-in')).toBeTruthy());
    expect(screen).toHavePathname('/');
  });
});
