import type { AxiosResponse } from 'axios';

import { dataOf, postDirect } from './api';

/** The account being signed in or created, stored as JSON under the `userInfo` key. */
export type UserInfo = {
  mobile: string;
  full_name?: string;
};

/** The part of the phone field's selected country that the account screens read. */
export type CallingCountry = { callingCode?: string | null } | null | undefined;

export const DEFAULT_CALLING_CODE = '250';

export const ACCOUNT_PATHS = {
  userExists: '/api/auth/mobile/user-exists',
  sendCode: '/api/auth/mobile/activate/send',
  login: '/api/auth/mobile/login',
  register: '/api/auth/mobile/register',
} as const;

/**
 * The number in the service's form: the calling code without its first "+"
 * ("250" when there is none), then the typed number with all white space removed.
 */
export function toMobile(country: CallingCountry, numberText: string): string {
  const code = (country?.callingCode ?? '').replace('+', '');
  return (code || DEFAULT_CALLING_CODE) + numberText.replace(/\s+/g, '');
}

// Account calls go straight to the service on axios's default client (`postDirect`):
// no token, no time-out.

function fieldsOf(response: AxiosResponse): Record<string, unknown> {
  const data = dataOf<unknown>(response.data, response.config.url ?? 'account');
  if (typeof data !== 'object') throw new Error(`The answer of ${response.config.url} has no record.`);
  return data as Record<string, unknown>;
}

function tokenOf(response: AxiosResponse): string {
  const token = fieldsOf(response).token;
  if (typeof token !== 'string' || token === '') {
    throw new Error(`The answer of ${response.config.url ?? 'the service'} has no token.`);
  }
  return token;
}

/** True when an account exists; fails when the call fails or its answer has no `data`. */
export async function userExists(mobile: string): Promise<boolean> {
  const response = await postDirect(ACCOUNT_PATHS.userExists, { mobile });
  return fieldsOf(response).exists === true;
}

/** Asks the service to send a one-time code; true only at status 200. */
export async function requestCode(mobile: string): Promise<boolean> {
  const response = await postDirect(ACCOUNT_PATHS.sendCode, { mobile });
  return response.status === 200;
}

/** The session token at status 200, null for another 2xx status. */
export async function login(mobile: string, otp: string): Promise<string | null> {
  const response = await postDirect(ACCOUNT_PATHS.login, { mobile, otp });
  return response.status === 200 ? tokenOf(response) : null;
}

/** Registers with the stored record's fields followed by `otp`; token as for `login`. */
export async function register(info: object, otp: string): Promise<string | null> {
  const response = await postDirect(ACCOUNT_PATHS.register, { ...info, otp });
  return response.status === 200 ? tokenOf(response) : null;
}
