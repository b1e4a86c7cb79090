import axios, { AxiosError, type AxiosResponse } from 'axios';

import { apiUrl } from './config';
import { HostQueue, type Load, queuedAdapter } from './dispatch';
import { showNotice } from './notice';
import { ACCESS_TOKEN, getItem } from './storage';

const NOT_LOGGED_IN = 'User not logged in.';
const FALLBACK_MESSAGE = 'An error occurred.';

/** The body of every answer of the service. */
export type ApiEnvelope<T = unknown> = {
  data?: T;
  message?: string;
};

/** A JSON object: not null, not a list. */
export const isRecord = (value: unknown): value is object =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/**
 * `data` of an answer; an answer without it, one whose `data` is not a record, or one that
 * is not JSON (handed over as text) is a failure.
 */
export function dataOf<T>(answer: ApiEnvelope<T> | undefined, what: string): T {
  const data = isRecord(answer) ? answer.data : undefined;
  if (!isRecord(data)) throw new Error(`The ${what} answer has no data.`);
  return data;
}

/** A list of records: anything else, or a list holding anything but records, is a failure. */
export function recordsOf<T>(list: readonly T[] | undefined, what: string): T[] {
  if (!Array.isArray(list) || !list.every((item) => isRecord(item))) throw new Error(`The ${what} is not a list of records.`);
  return list;
}

/** The requests to the service's host: the client's and the icon downloads. */
export const serviceHost = new HostQueue();

/** How long a request on `apiClient`, or a direct request given it, waits for its answer. */
export const REQUEST_TIMEOUT_MS = 10000;

export function createApiClient(baseURL: string) {
  const client = axios.create({
    baseURL,
    timeout: REQUEST_TIMEOUT_MS,
    headers: { 'Content-Type': 'application/json' },
    // Requests wait for a connection here rather than in the browser, where their time-out would run.
    adapter: queuedAdapter(axios.getAdapter(axios.defaults.adapter), serviceHost),
  });
  client.interceptors.request.use(async (config) => {
    const token = await getItem(ACCESS_TOKEN);
    if (token) {
      config.headers.set('Authorization', `Bearer ${token}`);
    }
    return config;
  });
  return client;
}

export const apiClient = createApiClient(apiUrl);

/** An address on the service: `apiUrl` and the path joined as text, nothing encoded. */
export function directUrl(path: string): string {
  return apiUrl + path;
}

/** What a direct request adds: only these headers, and a time-out when one is given. */
export type DirectOptions = { headers?: Record<string, string>; timeout?: number; signal?: AbortSignal };

/**
 * A direct POST on axios's default client: no interceptor, no time-out unless `options`
 * gives one, and no wait in the queue, which only counts the connection it takes.
 */
export function postDirect(path: string, body: unknown, options?: DirectOptions): Promise<AxiosResponse> {
  return serviceHost.outside(() => axios.post(directUrl(path), body, options));
}

/** A direct GET, like `postDirect`. */
export function getDirect(path: string, options?: DirectOptions): Promise<AxiosResponse> {
  return serviceHost.outside(() => axios.get(directUrl(path), options));
}

/**
 * The question screen's direct requests: its own bearer header, and the client's time-out,
 * so that a service that stops answering ends the load like any failure.
 */
export const playerRequest = (token: string, signal?: AbortSignal): DirectOptions => ({
  headers: { Authorization: `Bearer ${token}` },
  timeout: REQUEST_TIMEOUT_MS,
  signal,
});

export function getToken(): Promise<string | null> {
  return getItem(ACCESS_TOKEN);
}

// The request functions refuse to send without a stored token; the client's
// interceptor is the one place that writes it into the request.
async function requireToken(): Promise<void> {
  if (!(await getToken())) throw new Error(NOT_LOGGED_IN);
}

function serviceMessage(data: unknown): string | undefined {
  if (data !== null && typeof data === 'object') {
    const message = (data as { message?: unknown }).message;
    if (typeof message === 'string' && message !== '') return message;
  }
  return undefined;
}

/**
 * A console-safe account of a failure. Axios errors carry the request's headers
 * (and so the bearer token); only method, address, status and the service's
 * `message` are kept.
 */
export function describeError(error: unknown): string {
  if (axios.isAxiosError(error)) {
    const { config, response } = error;
    const method = (config?.method ?? 'get').toUpperCase();
    const url = config ? axios.getUri(config) : '';
    const parts = [`${method} ${url}`.trim()];
    parts.push(response ? `status ${response.status}` : `no answer (${error.code ?? error.message})`);
    const message = serviceMessage(response?.data);
    if (message) parts.push(`message "${message}"`);
    return parts.join(', ');
  }
  if (error instanceof Error) return error.message;
  return String(error);
}

/** A GET on `apiClient`; `load` is the screen load it belongs to, when it belongs to one. */
export async function fetchWithAuth<T = unknown>(path: string, load?: Load): Promise<T> {
  await requireToken();
  const response = await apiClient.get<T>(path, { load });
  return response.data;
}

export async function postWithAuth<T = unknown>(path: string, body: unknown): Promise<T> {
  await requireToken();
  try {
    const response = await apiClient.post<T>(path, body);
    return response.data;
  } catch (error) {
    logFailure('Error in postWithAuth:', error);
    throw error;
  }
}

export async function deleteWithAuth<T = unknown>(path: string): Promise<T> {
  await requireToken();
  try {
    const response = await apiClient.delete<T>(path);
    return response.data;
  } catch (error) {
    logFailure('Error in deleteWithAuth:', error);
    throw error;
  }
}

/** The service's `message` of a failed call when it has a non-empty one, else `fallback`. */
export function failureText(error: unknown, fallback: string): string {
  const message = axios.isAxiosError(error) ? serviceMessage(error.response?.data) : undefined;
  return message ?? fallback;
}

/** The notice text of a failure as `handleError` gives it, for a caller with a console line of its own. */
export const failureNotice = (error: unknown): string => failureText(error, FALLBACK_MESSAGE);

/** A request of a load that ended (its screen is gone, a newer load replaced it, a log-out): no failure. */
export const isCancelled = (error: unknown): boolean =>
  axios.isAxiosError(error) && error.code === AxiosError.ERR_CANCELED;

/** Writes `label` and the failure to the console, unless it is a cancelled request. */
export function logFailure(label: string, error: unknown): void {
  if (!isCancelled(error)) console.error(label, describeError(error));
}

/** Writes the failure to the console (a cancelled request writes nothing) and gives the notice text for it. */
export function handleError(error: unknown): string {
  logFailure('Error:', error);
  return failureNotice(error);
}

/** The notice "Error" with the `handleError` text of a failure (the console line included). */
export function noticeFailure(error: unknown): void {
  showNotice('Error', handleError(error));
}
