import AsyncStorage from '@react-native-async-storage/async-storage';
import { Share } from 'react-native';

import { profileAsShown } from './support/asShown';
import { signedIn } from './support/signedIn';
import { type Answer, watchNotices, withTestServer } from './support/testService';

jest.mock('../config', () => require('./support/testService').testConfig);

const server = withTestServer();
const TOKEN = 'tok-77a';
const { shown } = watchNotices();
const errorLog = signedIn(TOKEN, '42');
// Loaded once the server listens: the client reads its base address at creation.
let profile: ReturnType<typeof profileAsShown>;

beforeAll(() => {
  profile = profileAsShown(require('../profile'));
});
afterEach(() => jest.restoreAllMocks());

// The first argument of each console error line: its label.
const consoleLabels = () => errorLog.mock.calls.map((c) => String(c[0]));
const PROFILE = '/api/user/profile';
const UPDATE = '/api/user/update';

describe('profile load', () => {
  test.each<[string, unknown, { phoneNumber: string; fullName: string }]>([
    ['name and number', { username: '250788123456', full_name: 'Uwase Aline' }, { phoneNumber: '250788123456', fullName: 'Uwase Aline' }],
    ['missing fields become empty', {}, { phoneNumber: '', fullName: '' }],
  ])('%s', async (_case, data, expected) => {
    server.reset({ [PROFILE]: { status: 200, body: { data } } });
    expect(await profile.loadProfile()).toEqual(expected);
    expect(server.requests.map((r) => [r.path, r.authorization])).toEqual([[PROFILE, `Bearer ${TOKEN}`]]);
    expect(shown()).toEqual([]);
  });

  test.each<[string, string | null, Answer | null, string, number]>([
    ['no userId stored', null, null, 'User ID not found.', 0],
    ['an empty userId', '', null, 'User ID not found.', 0],
    ['the request is refused', '42', { status: 401, body: { message: 'Token refused.' } }, 'Token refused.', 1],
    ['an answer without data', '42', { status: 200, body: {} }, 'An error occurred.', 1],
  ])('%s: the notice, no values', async (_case, userId, answer, text, requests) => {
    if (userId === null) await AsyncStorage.removeItem('userId');
    else await AsyncStorage.setItem('userId', userId);
    server.reset(answer ? { [PROFILE]: answer } : {});
    expect(await profile.loadProfile()).toBeNull();
    expect(server.requests).toHaveLength(requests);
    expect(shown()).toEqual([`Error / ${text}`]);
  });
});

describe('profile update', () => {
  test('sends the name and the number in that order; "Byakunze" on success', async () => {
    server.reset({ [UPDATE]: { status: 201 } });
    expect(await profile.updateProfile('Mukamana Joy', '250788123456')).toBe(true);
    expect(server.requests.map((r) => [r.path, r.body, r.authorization])).toEqual([
      [UPDATE, '{"full_name":"Mukamana Joy","mobile":"250788123456"}', `Bearer ${TOKEN}`],
    ]);
    expect(shown()).toEqual(['Byakunze / Profile updated successfully.']);
  });

  test.each<[string, Answer, string]>([
    ['refused with a message', { status: 400, body: { message: 'The full name is too long.' } }, 'The full name is too long.'],
    ['no answer', 'drop', 'An error occurred.'],
  ])('%s: the three console lines and the notice', async (_case, answer, text) => {
    server.reset({ [UPDATE]: answer });
    expect(await profile.updateProfile('Joy', '250788123456')).toBe(false);
    expect(shown()).toEqual([`Error / ${text}`]);
    expect(consoleLabels()).toEqual(['Error in postWithAuth:', 'Error updating profile:', 'Error:']);
    expect(errorLog.mock.calls.flat().join('\n')).not.toContain(TOKEN);
  });
});

describe('log-out', () => {
  test('empties the whole storage, then opens sign-in; nothing is sent', async () => {
    await AsyncStorage.multiSet([
      ['userInfo', '{"mobile":"250788123456"}'],
      ['other', 'x'],
    ]);
    server.reset({});
    const openSignIn = jest.fn();
    await profile.logOut(openSignIn);
    expect(await AsyncStorage.getAllKeys()).toEqual([]);
    expect(openSignIn).toHaveBeenCalledTimes(1);
    expect(server.requests).toEqual([]);
    expect(shown()).toEqual([]);
  });

  test('a storage that cannot be cleared: "Failed to logout." and no navigation', async () => {
    jest.spyOn(AsyncStorage, 'clear').mockRejectedValueOnce(new Error('storage unavailable'));
    const openSignIn = jest.fn();
    await profile.logOut(openSignIn);
    expect(openSignIn).not.toHaveBeenCalled();
    expect(shown()).toEqual(['Error / Failed to logout.']);
  });
});

describe('share', () => {
  const URL = 'https://lumaso.test';
  const dismissed = Object.assign(new Error('Share canceled'), { name: 'AbortError' });
  let writeText: jest.Mock;
  beforeEach(() => {
    writeText = jest.fn(async () => {});
    Object.defineProperty(globalThis, 'navigator', { value: { clipboard: { writeText } }, configurable: true });
  });

  test.each<[string, () => Promise<unknown>, (() => Promise<void>) | null, string[], string[]]>([
    ['the platform share works: nothing else', async () => ({ action: 'sharedAction' }), null, [], []],
    ['the learner closes the share sheet: only the console line', () => Promise.reject(dismissed), null, [], ['Error sharing:']],
    [
      'no platform share: the address is copied and shown',
      () => Promise.reject(new Error('Share is not supported in this browser')),
      null,
      [URL],
      ['Error sharing:'],
    ],
    [
      'copying fails too: the notice still shows the address',
      () => Promise.reject(new Error('Share is not supported in this browser')),
      () => Promise.reject(new Error('Document is not focused.')),
      [URL],
      ['Error sharing:', 'Error copying the link:'],
    ],
  ])('%s', async (_case, share, copy, copied, lines) => {
    const platformShare = jest.spyOn(Share, 'share').mockImplementation(share as never);
    if (copy) writeText.mockImplementation(copy);
    await profile.shareAddress(URL);
    expect(platformShare).toHaveBeenCalledWith({ message: URL });
    expect(writeText.mock.calls.map((c) => c[0])).toEqual(copied);
    expect(consoleLabels()).toEqual(lines);
    const expected = copied.length === 0 ? [] : [copy ? `Sangiza Inshuti / Share this link: ${URL}` : `Sangiza Inshuti / Link copied: ${URL}`];
    expect(shown()).toEqual(expected);
  });
});
