import AsyncStorage from '@react-native-async-storage/async-storage';

/** The only keys the application keeps in the page's local storage. */
export const ACCESS_TOKEN = 'accessToken';
export const USER_ID = 'userId';
export const USER_INFO = 'userInfo';

export type StorageKey = typeof ACCESS_TOKEN | typeof USER_ID | typeof USER_INFO;

export function getItem(key: StorageKey): Promise<string | null> {
  return AsyncStorage.getItem(key);
}

export function setItem(key: StorageKey, value: string): Promise<void> {
  return AsyncStorage.setItem(key, value);
}

export function removeItem(key: StorageKey): Promise<void> {
  return AsyncStorage.removeItem(key);
}

/** Empties the whole local storage of the page's origin (log-out). */
export function clearAll(): Promise<void> {
  return AsyncStorage.clear();
}
