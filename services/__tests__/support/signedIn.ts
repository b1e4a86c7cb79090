import AsyncStorage from '@react-native-async-storage/async-storage';

/**
 * A signed-in learner for every test of the file: before each test the storage holds only
 * `token` and `userId`, and console errors are silenced and recorded. The answer's `mock`
 * is that of the running test's console spy.
 */
export function signedIn(token: string, userId: string): Pick<jest.SpyInstance, 'mock'> {
  let spy: jest.SpyInstance | undefined;
  beforeEach(async () => {
    await AsyncStorage.clear();
    await AsyncStorage.multiSet([
      ['accessToken', token],
      ['userId', userId],
    ]);
    spy = jest.spyOn(console, 'error').mockImplementation(() => {});
  });
  afterEach(() => spy?.mockRestore());
  return {
    get mock() {
      if (!spy) throw new Error('The console is watched only while a test runs.');
      return spy.mock;
    },
  };
}
