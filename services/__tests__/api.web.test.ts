import { AxiosError } from 'axios';

import { type Answer, testConfig, withTestServer } from './support/testService';

// Runs under jsdom, so requests go through the browser's XMLHttpRequest (with its
// cross-origin rules) to a real server on the loopback address.

jest.mock('../config', () => require('./support/testService').testConfig);

const TOKEN = 'secret-token-4f1c';
const server = withTestServer({ otherwise: { status: 200, body: { data: { ok: true } } } });
const seen = server.requests;

// Loaded after the server listens, since the client reads its base address once.
let api: typeof import('../api');
let errorLog: jest.SpyInstance;

beforeAll(() => {
  api = require('../api');
});
beforeEach(() => {
  localStorage.clear();
  errorLog = jest.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => errorLog.mockRestore());

const consoleText = () => errorLog.mock.calls.map((args) => args.map(String).join(' ')).join('\n');
const signIn = (token = TOKEN) => localStorage.setItem('accessToken', token);

describe('request functions without a token', () => {
  it.each([
    ['no key', null],
    ['the empty text', ''],
  ])('%s: nothing is sent and each fails with "User not logged in."', async (_case, stored) => {
    if (stored !== null) localStorage.setItem('accessToken', stored);
    await expect(api.fetchWithAuth('/api/auth/me')).rejects.toThrow('User not logged in.');
    await expect(api.postWithAuth('/api/user/update', { a: 1 })).rejects.toThrow('User not logged in.');
    await expect(api.deleteWithAuth('/api/content/response/delete')).rejects.toThrow('User not logged in.');
    expect(seen).toHaveLength(0);
    expect(errorLog).not.toHaveBeenCalled();
  });

  it('handleError on that failure writes "Error:" and gives the fallback text', async () => {
    const failure = await api.fetchWithAuth('/api/auth/me').catch((e: unknown) => e);
    expect(api.handleError(failure)).toBe('An error occurred.');
    expect(errorLog.mock.calls[0][0]).toBe('Error:');
  });
});

describe('requests with a token', () => {
  beforeEach(() => signIn());

  it('GET and DELETE carry the bearer token and no Content-Type', async () => {
    await api.fetchWithAuth('/api/content/quiz/?select=id');
    await api.deleteWithAuth('/api/content/response/delete?filter={"a":1}');
    expect(seen.map((s) => [s.method, s.path, s.headers.authorization, s.headers['content-type'], s.body])).toEqual([
      ['GET', '/api/content/quiz/?select=id', `Bearer ${TOKEN}`, undefined, ''],
      // the address is not percent-encoded by the client: only the quote is, by the URL rules
      ['DELETE', '/api/content/response/delete?filter={%22a%22:1}', `Bearer ${TOKEN}`, undefined, ''],
    ]);
  });

  it('POST sends its body as JSON', async () => {
    server.reset({ '/api/user/update': { status: 200, body: { data: { id: 7 } } } });
    await expect(api.postWithAuth('/api/user/update', { full_name: 'Ana' })).resolves.toEqual({ data: { id: 7 } });
    expect(seen[0].headers['content-type']).toBe('application/json');
    expect(JSON.parse(seen[0].body)).toEqual({ full_name: 'Ana' });
  });

  it.each<[string, Answer, unknown]>([
    ['a body without data', { status: 200, body: { other: 1 } }, { other: 1 }],
    ['an answer that is not JSON', { status: 200, raw: 'plain words' }, 'plain words'],
    ['status 204 without a body', { status: 204 }, ''],
    ['status 201', { status: 201, body: { data: { id: 1 } } }, { data: { id: 1 } }],
  ])('fetchWithAuth hands over %s as it came', async (_case, reply, body) => {
    server.reset({ '/api/x': reply });
    await expect(api.fetchWithAuth('/api/x')).resolves.toEqual(body);
  });

  it.each<[string, Answer, string]>([
    ['401 with a message', { status: 401, body: { message: 'Token expired' } }, 'Token expired'],
    ['401 with an empty message', { status: 401, body: { message: '' } }, 'An error occurred.'],
    ['401 without a message', { status: 401, body: { error: 'no' } }, 'An error occurred.'],
    ['500 that is not JSON', { status: 500, raw: 'Internal' }, 'An error occurred.'],
  ])('a failed call, %s, gives its notice text through handleError', async (_case, reply, text) => {
    server.reset({ '/api/x': reply });
    const failure = await api.fetchWithAuth('/api/x').catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(AxiosError);
    expect(errorLog).not.toHaveBeenCalled();
    expect(api.handleError(failure)).toBe(text);
  });

  it('post and delete failures write their prefix, the address, status and message, never the token', async () => {
    server.reset({
      '/api/user/update': { status: 422, body: { message: 'Name required' } },
      '/api/content/response/delete': { status: 401, body: { message: 'Unauthorized' } },
    });
    const postFailure = await api.postWithAuth('/api/user/update', { token: 'x' }).catch((e: unknown) => e);
    await api.deleteWithAuth('/api/content/response/delete').catch((e: unknown) => e);
    api.handleError(postFailure);

    expect(errorLog.mock.calls.map((args) => args[0])).toEqual([
      'Error in postWithAuth:',
      'Error in deleteWithAuth:',
      'Error:',
    ]);
    const text = consoleText();
    expect(text).toContain(`POST ${testConfig.apiUrl}/api/user/update, status 422, message "Name required"`);
    expect(text).toContain(`DELETE ${testConfig.apiUrl}/api/content/response/delete, status 401, message "Unauthorized"`);
    expect(text).not.toContain(TOKEN);
    expect(text).not.toMatch(/Bearer/);
  });

  it('a time-out fails without an answer and gives the fallback text', async () => {
    expect(api.apiClient.defaults.timeout).toBe(10000);
    server.reset({ '/api/slow': 'hang' });
    api.apiClient.defaults.timeout = 200;
    try {
      const failure = await api.fetchWithAuth('/api/slow').catch((e: unknown) => e);
      expect((failure as AxiosError).response).toBeUndefined();
      expect(api.handleError(failure)).toBe('An error occurred.');
      expect(consoleText()).not.toContain(TOKEN);
    } finally {
      api.apiClient.defaults.timeout = 10000;
    }
  });

  it('a connection dropped without an answer is a failure without a response', async () => {
    server.reset({ '/api/drop': 'drop' });
    // jsdom's XMLHttpRequest keeps its time-out timer running after a network error, which
    // would hold the test process open for 10 s; without a time-out it sets none.
    api.apiClient.defaults.timeout = 0;
    try {
      const failure = await api.fetchWithAuth('/api/drop').catch((e: unknown) => e);
      expect(failure).toBeInstanceOf(AxiosError);
      expect((failure as AxiosError).response).toBeUndefined();
      expect(api.handleError(failure)).toBe('An error occurred.');
    } finally {
      api.apiClient.defaults.timeout = 10000;
    }
  });
});

describe('apiClient', () => {
  it('the interceptor reads the token afresh for every request, and adds none for the empty text', async () => {
    const client = api.createApiClient(testConfig.apiUrl);
    signIn('first');
    await client.get('/api/a');
    signIn('second');
    await client.get('/api/b');
    signIn('');
    await client.get('/api/c');
    expect(seen.map((s) => s.headers.authorization)).toEqual(['Bearer first', 'Bearer second', undefined]);
  });

  it.each(['/', '//'])('a base address ending in %p still gives one "/" before "api"', async (tail) => {
    signIn();
    await api.createApiClient(testConfig.apiUrl + tail).get('/api/auth/me');
    expect(seen[0].path).toBe('/api/auth/me');
  });

  it('direct requests join apiUrl and the path as text', () => {
    expect(api.directUrl('/api/auth/mobile/login')).toBe(`${testConfig.apiUrl}/api/auth/mobile/login`);
  });
});
