// Native-preset setup: in-memory AsyncStorage and fonts that count as not yet loaded.
jest.mock('@react-native-async-storage/async-storage', () =>
  require('@react-native-async-storage/async-storage/jest/async-storage-mock'),
);
jest.mock('expo-font/build/ExpoFontLoader', () => ({
  __esModule: true,
  default: { getLoadedFonts: () => [], loadAsync: jest.fn(async () => {}) },
}));
require('react-native-reanimated').setUpTests();
