import AsyncStorage from '@react-native-async-storage/async-storage';

import { ACCOUNT_PATHS as P, toMobile } from '../auth';
import * as authActions from '../authActions';
import { confirmCode, type Push, signIn, signUp } from '../authActions';
import { pressNoticeButton, showNotice } from '../notice';
import { type Answer, watchNotices, withTestServer } from './support/testService';

jest.mock('../config', () => require('./support/testService').testConfig);

const server = withTestServer();
const { list: notices, shown } = watchNotices();
let errorLog: jest.SpyInstance;
const push = jest.fn();

beforeEach(async () => {
  await AsyncStorage.clear();
  push.mockReset();
  errorLog = jest.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => errorLog.mockRestore());

const consoleLines = () => errorLog.mock.calls.map((c) => String(c[0]));
const stored = async () => Object.fromEntries(await AsyncStorage.multiGet(['accessToken', 'userInfo']));

const EXISTS = { status: 200, body: { data: { exists: true } } };
const ABSENT = { status: 200, body: { data: { exists: false } } };
const SENT = { status: 200, body: { message: 'sent' } };
const RWANDA = { callingCode: '+250' };

describe('toMobile', () => {
  test.each([
    ['blanks between groups', RWANDA, '788 123 456', '250788123456'],
    ['runs of white space', RWANDA, ' 788\t 123  456 ', '250788123456'],
    ['another country', { callingCode: '+1' }, '202 555 0143', '12025550143'],
    ['leading 0 kept', RWANDA, '0788 123 456', '2500788123456'],
    ['no country', null, '788123456', '250788123456'],
    ['country without code', { callingCode: '' }, '788', '250788'],
    ['only the first "+" removed, nothing else', { callingCode: '++44' }, '7-00', '+447-00'],
  ])('%s', (_case, country, numberText, mobile) => {
    expect(toMobile(country, numberText)).toBe(mobile);
  });
});

describe('sign-in', () => {
  const NO_ACCOUNT = 'Ntibikunze / Numero ntiyabonetse, fungura konti.';
  const FAILED = 'Error / An error occurred. Please try again.';
  test.each<[string, Record<string, Answer>, string[], string[], string | null, boolean]>([
    ['user-exists fails', { [P.userExists]: { status: 500 } }, [P.userExists], ['Error checking user existence:'], FAILED, false],
    ['user-exists refused with message', { [P.userExists]: { status: 503, body: { message: 'Try later' } } }, [P.userExists], ['Error checking user existence:'], 'Error / Try later', false],
    ['user-exists gets no answer', { [P.userExists]: 'drop' }, [P.userExists], ['Error checking user existence:'], FAILED, false],
    ['user-exists has no data', { [P.userExists]: { status: 200, body: {} } }, [P.userExists], ['Error checking user existence:'], FAILED, false],
    ['no account', { [P.userExists]: ABSENT }, [P.userExists], [], NO_ACCOUNT, false],
    ['send answers 201', { [P.userExists]: EXISTS, [P.sendCode]: { status: 201 } }, [P.userExists, P.sendCode], [], 'Error / Failed to send OTP. Please try again.', false],
    ['send 400 with message', { [P.userExists]: EXISTS, [P.sendCode]: { status: 400, body: { message: 'Bad number' } } }, [P.userExists, P.sendCode], ['Error requesting OTP:'], 'Error / Bad number', false],
    ['send gets no answer', { [P.userExists]: EXISTS, [P.sendCode]: 'drop' }, [P.userExists, P.sendCode], ['Error requesting OTP:'], 'Error / Failed to send OTP. Please try again.', false],
    ['success', { [P.userExists]: EXISTS, [P.sendCode]: SENT }, [P.userExists, P.sendCode], [], "Byakunze / Umubare w'ibanga woherejwe kuri numero.", true],
  ])('%s', async (_case, answers, calls, lines, notice, moved) => {
    server.reset(answers);
    await AsyncStorage.setItem('userInfo', JSON.stringify({ mobile: '1', full_name: 'Old' }));

    await signIn('788 123 456', RWANDA, push);

    expect(server.paths()).toEqual(calls);
    expect(server.requests[0].body).toBe('{"mobile":"250788123456"}');
    expect(server.requests.every((r) => r.authorization === undefined)).toBe(true);
    expect(consoleLines()).toEqual(lines);
    expect(shown()).toEqual([notice]);
    expect((await stored()).userInfo).toBe(moved ? '{"mobile":"250788123456"}' : '{"mobile":"1","full_name":"Old"}');
    expect(push.mock.calls).toEqual(moved ? [['/(auth)/otp']] : []);
  });

  test('empty number: notice and no call', async () => {
    server.reset({});
    await signIn('', RWANDA, push);
    expect(server.requests).toEqual([]);
    expect(shown()).toEqual(['Ntibikunze / Injiza numero yawe ya telefoni kugirango ubashe gukomeza.']);
  });

  test('the no-account notice has one "OK" button that opens sign-up', async () => {
    server.reset({ [P.userExists]: ABSENT });
    await signIn('788123456', RWANDA, push);
    const [notice] = notices();
    expect(notice.buttons.map((b) => b.text)).toEqual(['OK']);
    pressNoticeButton(notice.id, notice.buttons[0]);
    expect(push.mock.calls).toEqual([['/(auth)/signup']]);
  });

  test('the notice of a failed check opens nothing', async () => {
    server.reset({ [P.userExists]: { status: 500 } });
    await signIn('788123456', RWANDA, push);
    for (const notice of notices()) notice.buttons.forEach((button) => pressNoticeButton(notice.id, button));
    expect(push).not.toHaveBeenCalled();
  });

  test('console lines describe the failure without request headers', async () => {
    server.reset({ [P.userExists]: EXISTS, [P.sendCode]: { status: 400, body: { message: 'Bad number' } } });
    await signIn('788123456', RWANDA, push);
    const detail = String(errorLog.mock.calls[0][1]);
    expect(detail).toContain('status 400');
    expect(detail).toContain('Bad number');
    expect(detail).not.toMatch(/authorization|content-type/i);
  });

  test('a failed write of UserInfo still notifies success and opens the code screen', async () => {
    server.reset({ [P.userExists]: EXISTS, [P.sendCode]: SENT });
    jest.spyOn(AsyncStorage, 'setItem').mockRejectedValueOnce(new Error('quota'));
    await signIn('788123456', RWANDA, push);
    expect(consoleLines()).toEqual(['Error saving phone number:']);
    expect(shown()).toEqual([
      'Error / Failed to save the phone number. Please try again.',
      "Byakunze / Umubare w'ibanga woherejwe kuri numero.",
    ]);
    expect(push.mock.calls).toEqual([['/(auth)/otp']]);
  });
});

describe('sign-up', () => {
  const INCOMPLETE = 'Ntibikunze. / Mwinjize imyirondoro yose kugirango mubashe gukomeza!';
  test.each([
    ['empty number', '', 'Ana'],
    ['empty name', '788123456', ''],
  ])('%s: notice and no call', async (_case, numberText, name) => {
    server.reset({});
    await signUp(numberText, name, RWANDA, push);
    expect(server.requests).toEqual([]);
    expect(shown()).toEqual([INCOMPLETE]);
  });

  test.each<[string, Answer, string[], string, boolean]>([
    ['send answers 201', { status: 201 }, [], 'Error / Failed to send OTP. Please try again.', false],
    ['send 400 with message', { status: 400, body: { message: 'Invalid mobile' } }, ['Error requesting OTP:'], 'Error / Invalid mobile', false],
    ['send 500 without message', { status: 500, body: {} }, ['Error requesting OTP:'], 'Error / Failed to send OTP. Please try again.', false],
    ['success', SENT, [], 'Byakunze / Umubare w’ibanga woherejwe kuri numero.', true],
  ])('%s', async (_case, answer, lines, notice, moved) => {
    server.reset({ [P.sendCode]: answer });

    await signUp('788 123 456', '  Ana Uwase ', RWANDA, push);

    expect(server.paths()).toEqual([P.sendCode]);
    expect(consoleLines()).toEqual(lines);
    expect(shown()).toEqual([notice]);
    expect((await stored()).userInfo).toBe(moved ? '{"mobile":"250788123456","full_name":"  Ana Uwase "}' : null);
    expect(push.mock.calls).toEqual(moved ? [['/(auth)/otp']] : []);
  });

  test('a name of blanks only counts as given', async () => {
    server.reset({ [P.sendCode]: SENT });
    await signUp('788123456', '   ', RWANDA, push);
    expect(server.paths()).toEqual([P.sendCode]);
  });

  test('a failed write of UserInfo still notifies success and opens the code screen', async () => {
    server.reset({ [P.sendCode]: SENT });
    jest.spyOn(AsyncStorage, 'setItem').mockRejectedValueOnce(new Error('quota'));
    await signUp('788123456', 'Ana', RWANDA, push);
    expect(consoleLines()).toEqual(['Error saving user info:']);
    expect(shown()).toEqual([
      'Error / Failed to save user information. Please try again.',
      'Byakunze / Umubare w’ibanga woherejwe kuri numero.',
    ]);
    expect(push.mock.calls).toEqual([['/(auth)/otp']]);
  });
});

describe('code screen, when shown', () => {
  // The load as the screen shows it: the number ('' without one), the notice, sign-up as a push.
  async function loadShownNumber(open: Push): Promise<string> {
    const outcome = await authActions.loadShownNumber();
    if (outcome.next !== 'show') showNotice('Error', outcome.notice);
    if (outcome.next === 'signUp') open('/(auth)/signup');
    return outcome.next === 'show' ? outcome.number : '';
  }

  test.each<[string, string | null, string, string[], string[], boolean]>([
    ['no userInfo', null, '', [], ['Error / User information is missing. Please sign up.'], true],
    ['mobile empty', '{"mobile":""}', '', [], ['Error / Phone number is missing. Please sign up.'], true],
    ['mobile missing', '{"full_name":"Ana"}', '', [], ['Error / Phone number is missing. Please sign up.'], true],
    ['userInfo not JSON', '{mobile', '', ['Error fetching user info:'], ['Error / Failed to retrieve user information.'], false],
    ['stored number', '{"mobile":"250788123456"}', '250788123456', [], [], false],
  ])('%s', async (_case, userInfo, number, lines, notice, toSignUp) => {
    if (userInfo !== null) await AsyncStorage.setItem('userInfo', userInfo);
    await expect(loadShownNumber(push)).resolves.toBe(number);
    expect(consoleLines()).toEqual(lines);
    expect(shown()).toEqual(notice);
    expect(push.mock.calls).toEqual(toSignUp ? [['/(auth)/signup']] : []);
  });
});

describe('code screen, "Emeza"', () => {
  const MOBILE = '250788123456';
  const TOKEN = { status: 200, body: { data: { token: 'tok-1' } } };
  const VERIFY_FAILED = 'Error verifying OTP:';
  const SIGNED_UP = JSON.stringify({ mobile: MOBILE, full_name: 'Ana' });

  test.each<[string, string | null, Record<string, Answer>, string[], string[], string, string | null, string[]]>([
    ['account: login', SIGNED_UP, { [P.userExists]: EXISTS, [P.login]: TOKEN }, [P.userExists, P.login], [], 'Byakunze / Umubare w’ibanga wagenzuwe neza.', 'tok-1', ['/(tabs)']],
    ['login answers 201', SIGNED_UP, { [P.userExists]: EXISTS, [P.login]: { status: 201, body: { data: { token: 'x' } } } }, [P.userExists, P.login], [], 'Error / Failed to log in. Please try again.', null, []],
    ['login 401 with message', SIGNED_UP, { [P.userExists]: EXISTS, [P.login]: { status: 401, body: { message: 'Invalid or expired code' } } }, [P.userExists, P.login], [VERIFY_FAILED], 'Error / Invalid or expired code', null, []],
    ['login 200 without data', SIGNED_UP, { [P.userExists]: EXISTS, [P.login]: { status: 200, body: {} } }, [P.userExists, P.login], [VERIFY_FAILED], 'Error / An error occurred. Please try again.', null, []],
    ['no account: register', SIGNED_UP, { [P.userExists]: ABSENT, [P.register]: TOKEN }, [P.userExists, P.register], [], 'Byakunze / Umubare w’ibanga wagenzuwe neza. Murakaza neza.', 'tok-1', ['/(tabs)']],
    ['register answers 201', SIGNED_UP, { [P.userExists]: ABSENT, [P.register]: { status: 201 } }, [P.userExists, P.register], [], 'Error / Registration failed. Please try again.', null, []],
    ['register gets no answer', SIGNED_UP, { [P.userExists]: ABSENT, [P.register]: 'drop' }, [P.userExists, P.register], [VERIFY_FAILED], 'Error / An error occurred. Please try again.', null, []],
    ['no account and no userInfo', null, { [P.userExists]: ABSENT }, [P.userExists], [], 'Error / User information is missing. Please sign up.', null, ['/(auth)/signup']],
    ['user-exists fails', SIGNED_UP, { [P.userExists]: { status: 500, body: { message: 'Down' } } }, [P.userExists], [VERIFY_FAILED], 'Error / Down', null, []],
    ['user-exists has no data', SIGNED_UP, { [P.userExists]: { status: 200, body: { ok: true } } }, [P.userExists], [VERIFY_FAILED], 'Error / An error occurred. Please try again.', null, []],
    ['userInfo not JSON before registering', '{bad', { [P.userExists]: ABSENT }, [P.userExists], [VERIFY_FAILED], 'Error / An error occurred. Please try again.', null, []],
  ])('%s', async (_case, userInfo, answers, calls, lines, notice, token, pushes) => {
    server.reset(answers);
    if (userInfo !== null) await AsyncStorage.setItem('userInfo', userInfo);

    await confirmCode(MOBILE, '123456', push);

    expect(server.paths()).toEqual(calls);
    expect(consoleLines()).toEqual(lines);
    expect(shown()).toEqual([notice]);
    expect((await stored()).accessToken).toBe(token);
    expect(push.mock.calls).toEqual(pushes.map((p) => [p]));
  });

  test('empty code: notice and no call', async () => {
    server.reset({});
    await confirmCode(MOBILE, '', push);
    expect(server.requests).toEqual([]);
    expect(shown()).toEqual(['Error / Please enter the OTP.']);
  });

  test.each([
    ['after sign-up: mobile, full_name, otp in this order', SIGNED_UP, `{"mobile":"${MOBILE}","full_name":"Ana","otp":"0042"}`],
    ['after sign-in: mobile and otp only', JSON.stringify({ mobile: MOBILE }), `{"mobile":"${MOBILE}","otp":"0042"}`],
  ])('register body %s', async (_case, userInfo, body) => {
    server.reset({ [P.userExists]: ABSENT, [P.register]: TOKEN });
    await AsyncStorage.setItem('userInfo', userInfo);
    await confirmCode(MOBILE, '0042', push);
    expect(server.requests.map((r) => r.body)).toEqual([`{"mobile":"${MOBILE}"}`, body]);
  });

  test('login sends the shown number and the code as typed; the typed name is not sent', async () => {
    server.reset({ [P.userExists]: EXISTS, [P.login]: TOKEN });
    await AsyncStorage.setItem('userInfo', SIGNED_UP);
    await confirmCode(MOBILE, ' 12 34', push);
    expect(server.requests[1].body).toBe(`{"mobile":"${MOBILE}","otp":" 12 34"}`);
  });
});
