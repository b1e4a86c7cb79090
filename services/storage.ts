import AsyncStorage from '@react-native-async-storage/async-storage';

// The only keys the application keeps in the page's local storage, each with the modules that
// write and read it; `clearAll` (the log-out, services/profile.ts) empties them all.

/**
 * The session's bearer token. Written by services/authActions.ts once a code is confirmed;
 * read by services/api.ts (every request function), services/player.ts (its direct requests)
 * and app/_layout.tsx (the first route).
 */
export const ACCESS_TOKEN = 'accessToken';

/**
 * The learner's id as text. Written only by the home's load (`loadAccount`, services/home.ts,
 * through `storingUserId`); read only through `readUserId` (services/userId.ts), which waits for
 * that write while it is under way, by services/scores.ts, sections.ts, player.ts, result.ts and
 * profile.ts.
 */
export const USER_ID = 'userId';

/**
 * The account being signed in or created, as JSON. Written and read only by
 * services/authActions.ts (the sign-in, sign-up and code screens).
 */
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
