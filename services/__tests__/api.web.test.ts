import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';

import { AxiosError } from 'axios';

// Runs under jsdom, so requests go through the browser's XMLHttpRequest (with its
// cross-origin rules) to a real server on the loopback address.

type Seen = { method: string; url: string; headers: IncomingMessage['headers']; body: string };
type Reply = { status: number; body?: unknown; raw?: string; hang?: boolean; drop?: boolean };

const TOKEN = 'secret-token-4f1c';
const seen: Seen[] = [];
const replies = new Map<string, Reply>();
const hanging: ServerResponse[] = [];

function cors(res: ServerResponse) {
  res.setHeader('Access-Control-Allow-Origin', '*');
  res.setHeader('Access-Control-Allow-Headers', 'Authorization, Content-Type');
  res.setHeader('Access-Control-Allow-Methods', 'GET, POST, DELETE');
  res.setHeader('Connection', 'close');
}

const server: Server = createServer((req, res) => {
  let body = '';
  req.on('data', (chunk) => (body += chunk));
  req.on('end', () => {
    cors(res);
    if (req.method === 'OPTIONS') {
      res.writeHead(204).end();
      return;
    }
    seen.push({ method: req.method ?? '', url: req.url ?? '', headers: req.headers, body });
    const reply = replies.get(`${req.method} ${req.url}`) ?? { status: 200, body: { data: { ok: true } } };
    if (reply.drop) {
      res.socket?.destroy();
      return;
    }
    if (reply.hang) {
      hanging.push(res);
      return;
    }
    if (reply.raw !== undefined) {
      res.writeHead(reply.status, { 'Content-Type': 'text/plain' }).end(reply.raw);
    } else if (reply.body === undefined) {
      res.writeHead(reply.status).end();
    } else {
      res.writeHead(reply.status, { 'Content-Type': 'application/json' }).end(JSON.stringify(reply.body));
    }
  });
});

let mockBase = '';
jest.mock('../config', () => ({
  get apiUrl() {
    return mockBase;
  },
  shareUrl: '',
}));

// Loaded after the server listens, since the client reads its base address once.
let api: typeof import('../api');
let errorLog: jest.SpyInstance;

beforeAll(async () => {
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  mockBase = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  api = require('../api');
});
afterAll(async () => {
  for (const res of hanging) res.destroy();
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
});
beforeEach(() => {
  localStorage.clear();
  seen.length = 0;
  replies.clear();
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
    expect(seen.map((s) => [s.method, s.url, s.headers.authorization, s.headers['content-type'], s.body])).toEqual([
      ['GET', '/api/content/quiz/?select=id', `Bearer ${TOKEN}`, undefined, ''],
      // the address is not percent-encoded by the client: only the quote is, by the URL rules
      ['DELETE', '/api/content/response/delete?filter={%22a%22:1}', `Bearer ${TOKEN}`, undefined, ''],
    ]);
  });

  it('POST sends its body as JSON', async () => {
    replies.set('POST /api/user/update', { status: 200, body: { data: { id: 7 } } });
    await expect(api.postWithAuth('/api/user/update', { full_name: 'Ana' })).resolves.toEqual({ data: { id: 7 } });
    expect(seen[0].headers['content-type']).toBe('application/json');
    expect(JSON.parse(seen[0].body)).toEqual({ full_name: 'Ana' });
  });

  it.each<[string, Reply, unknown]>([
    ['a body without data', { status: 200, body: { other: 1 } }, { other: 1 }],
    ['an answer that is not JSON', { status: 200, raw: 'plain words' }, 'plain words'],
    ['status 204 without a body', { status: 204 }, ''],
    ['status 201', { status: 201, body: { data: { id: 1 } } }, { data: { id: 1 } }],
  ])('fetchWithAuth hands over %s as it came', async (_case, reply, body) => {
    replies.set('GET /api/x', reply);
    await expect(api.fetchWithAuth('/api/x')).resolves.toEqual(body);
  });

  it.each<[string, Reply, string]>([
    ['401 with a message', { status: 401, body: { message: 'Token expired' } }, 'Token expired'],
    ['401 with an empty message', { status: 401, body: { message: '' } }, 'An error occurred.'],
    ['401 without a message', { status: 401, body: { error: 'no' } }, 'An error occurred.'],
    ['500 that is not JSON', { status: 500, raw: 'Internal' }, 'An error occurred.'],
  ])('a failed call, %s, gives its notice text through handleError', async (_case, reply, text) => {
    replies.set('GET /api/x', reply);
    const failure = await api.fetchWithAuth('/api/x').catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(AxiosError);
    expect(errorLog).not.toHaveBeenCalled();
    expect(api.handleError(failure)).toBe(text);
  });

  it('post and delete failures write their prefix, the address, status and message, never the token', async () => {
    replies.set('POST /api/user/update', { status: 422, body: { message: 'Name required' } });
    replies.set('DELETE /api/content/response/delete', { status: 401, body: { message: 'Unauthorized' } });
    const postFailure = await api.postWithAuth('/api/user/update', { token: 'x' }).catch((e: unknown) => e);
    await api.deleteWithAuth('/api/content/response/delete').catch((e: unknown) => e);
    api.handleError(postFailure);

    expect(errorLog.mock.calls.map((args) => args[0])).toEqual([
      'Error in postWithAuth:',
      'Error in deleteWithAuth:',
      'Error:',
    ]);
    const text = consoleText();
    expect(text).toContain(`POST ${mockBase}/api/user/update, status 422, message "Name required"`);
    expect(text).toContain(`DELETE ${mockBase}/api/content/response/delete, status 401, message "Unauthorized"`);
    expect(text).not.toContain(TOKEN);
    expect(text).not.toMatch(/Bearer/);
  });

  it('a time-out fails without an answer and gives the fallback text', async () => {
    expect(api.apiClient.defaults.timeout).toBe(10000);
    replies.set('GET /api/slow', { status: 200, hang: true });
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
    replies.set('GET /api/drop', { status: 0, drop: true });
    const failure = await api.fetchWithAuth('/api/drop').catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(AxiosError);
    expect((failure as AxiosError).response).toBeUndefined();
    expect(api.handleError(failure)).toBe('An error occurred.');
  });
});

describe('apiClient', () => {
  it('the interceptor reads the token afresh for every request, and adds none for the empty text', async () => {
    const client = api.createApiClient(mockBase);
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
    await api.createApiClient(mockBase + tail).get('/api/auth/me');
    expect(seen[0].url).toBe('/api/auth/me');
  });

  it('direct requests join apiUrl and the path as text', () => {
    expect(api.directUrl('/api/auth/mobile/login')).toBe(`${mockBase}/api/auth/mobile/login`);
  });
});
