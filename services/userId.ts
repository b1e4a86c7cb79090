import { getItem, USER_ID } from './storage';

// The home's current-user request while it is under way: it is what writes `userId`.
let userRequest: Promise<unknown> | null = null;

/** Runs the request that stores `userId`; `readUserId` waits for it while it is under way. */
export function storingUserId<T>(request: () => Promise<T>): Promise<T> {
  const running = request();
  const tracked = running.finally(() => {
    if (userRequest === tracked) userRequest = null;
  });
  userRequest = tracked;
  return running;
}

/** The stored `userId`, read once the current-user request under way (if any) has ended. */
export async function readUserId(): Promise<string | null> {
  await userRequest?.catch(() => {});
  return getItem(USER_ID);
}
