import axios, { type AxiosResponse } from 'axios';

import { directUrl } from './api';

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

// Account calls go straight to the service on axios's default client: no token, no time-out.
function post(path: string, body: Record<string, unknown>): Promise<AxiosResponse> {
  return axios.post(directUrl(path), body);
}

function dataOf(response: AxiosResponse): Record<string, unknown> {
  const data = (response.data as { data?: unknown } | null | undefined)?.data;
  if (data === null || typeof data !== 'object') {
    throw new Error(`The answer of ${response.config.url ?? 'the service'} has no data.`);
  }
  return data as Record<string, unknown>;
}

function tokenOf(response: AxiosResponse): string {
  const token = dataOf(response).token;
  if (typeof token !== 'string' || token === '') {
    throw new Error(`The answer of ${response.config.url ?? 'the service'} has no token.`);
  }
  return token;
}

/** True when an account exists; fails when the call fails or its answer has no `data`. */
export async function userExists(mobile: string): Promise<boolean> {
  const response = await post(ACCOUNT_PATHS.userExists, { mobile });
  return dataOf(response).exists === true;
}

/** Asks the service to send a one-time code; true only at status 200. */
export async function requestCode(mobile: string): Promise<boolean> {
  const response = await post(ACCOUNT_PATHS.sendCode, { mobile });
  return response.status === 200;
}

/** The session token at status 200, null for another 2xx status. */
export async function login(mobile: string, otp: string): Promise<string | null> {
  const response = await post(ACCOUNT_PATHS.login, { mobile, otp });
  return response.status === 200 ? tokenOf(response) : null;
}

/** Registers with the stored record's fields followed by `otp`; token as for `login`. */
export async function register(info: object, otp: string): Promise<string | null> {
  const response = await post(ACCOUNT_PATHS.register, { ...info, otp });
  return response.status === 200 ? tokenOf(response) : null;
}
