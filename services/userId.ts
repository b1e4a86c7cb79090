import { getItem, USER_ID } from './storage';

// The end of the home's current-user request while it is under way: it is what writes `userId`.
let userRequestEnd: Promise<void> | null = null;

/** Runs the request that stores `userId`; `readUserId` waits for it while it is under way. */
export function storingUserId<T>(request: () => Promise<T>): Promise<T> {
  const running = request();
  // Settles either way, so a failed request is reported once, by its caller.
  const end = running.then(
    () => {},
    () => {},
  );
  userRequestEnd = end;
  end.then(() => {
    if (userRequestEnd === end) userRequestEnd = null;
  });
  return running;
}

/** The stored `userId`, read once the current-user request under way (if any) has ended. */
export async function readUserId(): Promise<string | null> {
  await userRequestEnd;
  return getItem(USER_ID);
}
