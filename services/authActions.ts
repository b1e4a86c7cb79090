// The primary actions of the account screens: each turns the service's answers into
// console lines, notices, stored values and the next route. None of them throws.
import { describeError, failureText } from './api';
import {
  type CallingCountry,
  type UserInfo,
  login,
  register,
  requestCode,
  toMobile,
  userExists,
} from './auth';
import { showNotice } from './notice';
import { ACCESS_TOKEN, USER_INFO, getItem, removeItem, setItem } from './storage';

export type AccountRoute = '/(auth)/signup' | '/(auth)/otp' | '/(tabs)';
export type Push = (route: AccountRoute) => void;

const SEND_FAILED = 'Failed to send OTP. Please try again.';
const FAILED = 'An error occurred. Please try again.';
const INFO_MISSING = 'User information is missing. Please sign up.';

async function saveUserInfo(info: UserInfo): Promise<void> {
  await removeItem(USER_INFO);
  await setItem(USER_INFO, JSON.stringify(info));
}

/**
 * The stored account record; null when none is stored. A text that is not JSON
 * throws; a JSON value that is not an object counts as an empty record.
 */
async function readUserInfo(): Promise<Record<string, unknown> | null> {
  const text = await getItem(USER_INFO);
  if (text === null) return null;
  const stored: unknown = JSON.parse(text);
  return typeof stored === 'object' && stored !== null ? (stored as Record<string, unknown>) : {};
}

/** Asks for a code; true when the service accepted at status 200. */
async function sendCode(mobile: string): Promise<boolean> {
  try {
    if (await requestCode(mobile)) return true;
    showNotice('Error', SEND_FAILED);
  } catch (error) {
    console.error('Error requesting OTP:', describeError(error));
    showNotice('Error', failureText(error, SEND_FAILED));
  }
  return false;
}

/** "Kwinjira" on the sign-in screen. */
export async function signIn(numberText: string, country: CallingCountry, push: Push): Promise<void> {
  if (numberText === '') {
    showNotice('Ntibikunze', 'Injiza numero yawe ya telefoni kugirango ubashe gukomeza.');
    return;
  }
  const mobile = toMobile(country, numberText);

  let exists: boolean;
  try {
    exists = await userExists(mobile);
  } catch (error) {
    // A check that failed says nothing about the account: no "no account" notice, no sign-up.
    console.error('Error checking user existence:', describeError(error));
    showNotice('Error', failureText(error, FAILED));
    return;
  }
  if (!exists) {
    showNotice('Ntibikunze', 'Numero ntiyabonetse, fungura konti.', [
      { text: 'OK', onPress: () => push('/(auth)/signup') },
    ]);
    return;
  }

  if (!(await sendCode(mobile))) return;
  try {
    await saveUserInfo({ mobile });
  } catch (error) {
    console.error('Error saving phone number:', describeError(error));
    showNotice('Error', 'Failed to save the phone number. Please try again.');
  }
  showNotice('Byakunze', "Umubare w'ibanga woherejwe kuri numero.");
  push('/(auth)/otp');
}

/** "Iyandike" on the sign-up screen. */
export async function signUp(
  numberText: string,
  nameText: string,
  country: CallingCountry,
  push: Push,
): Promise<void> {
  if (numberText === '' || nameText === '') {
    showNotice('Ntibikunze.', 'Mwinjize imyirondoro yose kugirango mubashe gukomeza!');
    return;
  }
  const mobile = toMobile(country, numberText);

  if (!(await sendCode(mobile))) return;
  try {
    await saveUserInfo({ mobile, full_name: nameText });
  } catch (error) {
    console.error('Error saving user info:', describeError(error));
    showNotice('Error', 'Failed to save user information. Please try again.');
  }
  showNotice('Byakunze', 'Umubare w’ibanga woherejwe kuri numero.');
  push('/(auth)/otp');
}

/**
 * How the code screen's load ends: the number to confirm, or, with the notice, sign-up
 * (no number is stored) or nothing (storage failed).
 */
export type ShownNumberLoad =
  | { next: 'show'; number: string }
  | { next: 'signUp'; notice: string }
  | { next: 'stay'; notice: string };

/** The number the code screen confirms, read once when it is shown. */
export async function loadShownNumber(): Promise<ShownNumberLoad> {
  try {
    const info = await readUserInfo();
    if (info === null) return { next: 'signUp', notice: INFO_MISSING };
    const mobile = info.mobile;
    if (mobile === undefined || mobile === null || mobile === '') {
      return { next: 'signUp', notice: 'Phone number is missing. Please sign up.' };
    }
    return { next: 'show', number: String(mobile) };
  } catch (error) {
    console.error('Error fetching user info:', describeError(error));
    return { next: 'stay', notice: 'Failed to retrieve user information.' };
  }
}

/** Stores the token of a confirmed code and opens the home; a null token gets the `failed` notice. */
async function enter(token: string | null, failed: string, welcome: string, push: Push): Promise<void> {
  if (token === null) {
    showNotice('Error', failed);
    return;
  }
  await setItem(ACCESS_TOKEN, token);
  showNotice('Byakunze', welcome);
  push('/(tabs)');
}

/** "Emeza" on the code screen: signs in or registers, as the service's user-exists answer decides. */
export async function confirmCode(shownNumber: string, codeText: string, push: Push): Promise<void> {
  if (codeText === '') {
    showNotice('Error', 'Please enter the OTP.');
    return;
  }
  try {
    if (await userExists(shownNumber)) {
      const token = await login(shownNumber, codeText);
      await enter(token, 'Failed to log in. Please try again.', 'Umubare w’ibanga wagenzuwe neza.', push);
      return;
    }

    const info = await readUserInfo();
    if (info === null) {
      showNotice('Error', INFO_MISSING);
      push('/(auth)/signup');
      return;
    }
    const token = await register(info, codeText);
    const welcome = 'Umubare w’ibanga wagenzuwe neza. Murakaza neza.';
    await enter(token, 'Registration failed. Please try again.', welcome, push);
  } catch (error) {
    console.error('Error verifying OTP:', describeError(error));
    showNotice('Error', failureText(error, FAILED));
  }
}
