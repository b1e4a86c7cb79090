// The screens come first: expo-router's testing library mocks reanimated for modules
// loaded after it, and the parallax frame needs the real one.
import AhatangiraScreen from '@/app/(auth)/ahatangira';
import AuthGroupLayout from '@/app/(auth)/_layout';
import SignInScreen from '@/app/(auth)/index';
import CodeScreen from '@/app/(auth)/otp';
import SignUpScreen from '@/app/(auth)/signup';
import WelcomeScreen from '@/app/(auth)/welcome';
import AsyncStorage from '@react-native-async-storage/async-storage';
import { act, fireEvent, renderRouter, screen, waitFor } from 'expo-router/testing-library';

import { ACCOUNT_PATHS as P } from '@/services/auth';
import { watchNotices, withTestServer } from '@/services/__tests__/support/testService';

jest.mock('@/global.css', () => ({}));

jest.mock('@/services/config', () => require('@/services/__tests__/support/testService').testConfig);

const server = withTestServer();
const { list: notices } = watchNotices();
const EXISTS = { status: 200, body: { data: { exists: true } } };
const SENT = { status: 200, body: {} };

beforeEach(async () => {
  await AsyncStorage.clear();
  jest.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => jest.restoreAllMocks());

function renderAuth(initialUrl: string) {
  return renderRouter(
    {
      '(auth)/_layout': AuthGroupLayout,
      '(auth)/index': SignInScreen,
      '(auth)/signup': SignUpScreen,
      '(auth)/otp': CodeScreen,
      '(auth)/welcome': WelcomeScreen,
      '(auth)/ahatangira': AhatangiraScreen,
      '(tabs)/index': () => null,
    },
    { initialUrl },
  );
}

const phoneField = () => screen.getByPlaceholderText('788123456');
const titles = ['Ikibonezamvugo', 'Ikeshamvugo', 'Inshoberamanga', 'Ibisakuzo'];

test('sign-in: the typed number reaches the service in its form, once for a double press', async () => {
  server.reset({ [P.userExists]: EXISTS, [P.sendCode]: SENT });
  renderAuth('/');

  fireEvent.changeText(phoneField(), '0788123456');
  expect(phoneField().props.value).toMatch(/^0788\s?123\s?456$/);
  const primary = screen.getByText('Kwinjira');
  fireEvent.press(primary);
  fireEvent.press(primary);

  await waitFor(() => expect(screen).toHavePathname('/otp'));
  expect(server.requests.map((r) => [r.path, r.body])).toEqual([
    [P.userExists, '{"mobile":"2500788123456"}'],
    [P.sendCode, '{"mobile":"2500788123456"}'],
  ]);
  expect(await AsyncStorage.getItem('userInfo')).toBe('{"mobile":"2500788123456"}');
});

test('sign-in: choosing another country clears the number and changes the calling code', async () => {
  server.reset({ [P.userExists]: { status: 200, body: { data: { exists: false } } } });
  renderAuth('/');
  fireEvent.changeText(phoneField(), '788123456');

  fireEvent.press(screen.getByTestId('countryPickerFlagContainerButton'));
  const [picker] = screen.UNSAFE_root.findAll((node: { props: Record<string, unknown> }) => typeof node.props.pickerButtonOnPress === 'function');
  act(() => picker.props.pickerButtonOnPress({ name: { en: 'United States' }, code: 'US', flag: '', dial_code: '+1' }));
  expect(phoneField().props.value).toBe('');

  fireEvent.changeText(phoneField(), '2025550143');
  fireEvent.press(screen.getByText('Kwinjira'));
  await waitFor(() => expect(notices()).toHaveLength(1));
  expect(server.requests[0].body).toBe('{"mobile":"12025550143"}');
  expect(screen).toHavePathname('/');
});

test('sign-up: the secondary button opens sign-in while the code request still runs, which then opens the code screen', async () => {
  let release!: () => void;
  const held = new Promise<void>((resolve) => (release = resolve));
  server.reset({ [P.sendCode]: SENT });
  const originalPost = jest.requireActual('axios').default.post;
  jest.spyOn(jest.requireActual('axios').default, 'post').mockImplementation(async (...args: unknown[]) => {
    await held;
    return originalPost(...args);
  });
  renderAuth('/signup');

  fireEvent.changeText(phoneField(), '788123456');
  fireEvent.changeText(screen.getByPlaceholderText('Amazina yawe'), 'Ana');
  fireEvent.press(screen.getByText('Iyandike'));
  fireEvent.press(screen.getByText('Injira'));
  await waitFor(() => expect(screen).toHavePathname('/'));

  release();
  await waitFor(() => expect(screen).toHavePathname('/otp'));
  expect(await AsyncStorage.getItem('userInfo')).toBe('{"mobile":"250788123456","full_name":"Ana"}');
});

test('code screen: subtitle ends with the stored number; a refused code keeps the typed code', async () => {
  await AsyncStorage.setItem('userInfo', '{"mobile":"250788123456"}');
  server.reset({ [P.userExists]: EXISTS, [P.login]: { status: 401, body: { message: 'Invalid code' } } });
  renderAuth('/otp');

  await screen.findByText('Shyiramo umubare w’ibanga woherejwe kuri numero 250788123456');
  const field = screen.getByPlaceholderText("Shyiramo umubare w'ibanga");
  fireEvent.changeText(field, '999999');
  fireEvent.press(screen.getByText('Emeza'));

  await waitFor(() => expect(notices().map((n) => n.text)).toEqual(['Invalid code']));
  expect(screen.getByPlaceholderText("Shyiramo umubare w'ibanga").props.value).toBe('999999');
  expect(screen).toHavePathname('/otp');
  expect(await AsyncStorage.getItem('accessToken')).toBeNull();
});

test('code screen with no userInfo opens sign-up at once', async () => {
  server.reset({});
  renderAuth('/otp');
  await waitFor(() => expect(screen).toHavePathname('/signup'));
  expect(server.requests).toEqual([]);
});

test('welcome: "Komeza →" opens the tabs', async () => {
  renderAuth('/welcome');
  fireEvent.press(screen.getByText('Komeza →'));
  await waitFor(() => expect(screen).toHaveSegments(['(tabs)']));
});

test.each([
  ['', titles],
  ['MVUGO', ['Ikibonezamvugo', 'Ikeshamvugo']],
  ['mvugo', ['Ikibonezamvugo', 'Ikeshamvugo']],
  ['ike', ['Ikeshamvugo']],
  ['xyz', []],
])('mock-up search %j', (search, listed) => {
  renderAuth('/ahatangira');
  fireEvent.changeText(screen.getByPlaceholderText('Shakisha ikintu'), search);
  expect(titles.filter((title) => screen.queryByText(title) !== null)).toEqual(listed);
});
