import http from 'node:http';
import type { AddressInfo } from 'node:net';

import { type Notice, resetNotices, subscribeNotices } from '../../notice';

/**
 * Manifest settings for a test's `jest.mock('../config', () => require('./support/testService').testConfig)`;
 * `withTestServer` sets `apiUrl` once the server listens. Modules that read it at load (the
 * service client) are required in a `beforeAll` registered after `withTestServer`.
 */
export const testConfig = { apiUrl: '', shareUrl: 'https://lumaso.test' };

/**
 * How the test service answers one path: a status and a JSON body, or `raw` text sent as it
 * stands (after `after` has settled, when given); `drop` closes the connection without an
 * answer, `hang` never answers.
 */
export type Answer = { status: number; body?: unknown; raw?: string; after?: Promise<unknown> } | 'drop' | 'hang';

export type Recorded = {
  method: string;
  path: string;
  body: string;
  authorization?: string;
  headers: http.IncomingHttpHeaders;
};

export type ServerOptions = {
  /** The answer to unlisted paths. */
  otherwise?: Answer;
  /** Runs as each request arrives; its answer waits until it has settled. */
  atArrival?: (request: Recorded) => unknown;
};

const NOT_FOUND: Answer = { status: 404, body: { message: 'Not found' } };

/** A path as it reaches the server once the client has parsed the address (a `"` travels as %22). */
export const sentPath = (path: string) => {
  const url = new URL(path, 'http://test.invalid');
  return url.pathname + url.search;
};

/**
 * A loopback stand-in for the service's calls, open to cross-origin pages.
 * `body` keeps the raw request text so tests can check the order of fields.
 */
export class TestServer {
  readonly requests: Recorded[] = [];
  private answers = new Map<string, Answer>();
  private otherwise: Answer | undefined;
  private holdCount = 0;
  private holdPrefix = '';
  private held: (() => Promise<void>)[] = [];
  private inFlight = 0;
  private mostInFlight = 0;
  private server = http.createServer((req, res) => this.handle(req, res));

  constructor(private readonly options: ServerOptions = {}) {}

  async start(): Promise<string> {
    await new Promise<void>((resolve) => this.server.listen(0, '127.0.0.1', resolve));
    const { port } = this.server.address() as AddressInfo;
    return `http://127.0.0.1:${port}`;
  }

  stop(): Promise<void> {
    this.server.closeAllConnections();
    return new Promise((resolve) => this.server.close(() => resolve()));
  }

  /**
   * Answers by path as the client writes it (see `sentPath`), and other paths with `otherwise`
   * (by default the server's own); forgets the requests and any hold.
   */
  reset(answers: Record<string, Answer>, otherwise = this.options.otherwise): void {
    this.requests.length = 0;
    this.otherwise = otherwise;
    this.answers = new Map(Object.entries(answers).map(([path, answer]) => [sentPath(path), answer]));
    this.holdCount = 0;
    this.held = [];
    this.inFlight = 0;
    this.mostInFlight = 0;
  }

  /**
   * Keeps the answers to paths that begin with `prefix` back until `count` of them
   * are waiting, then gives them last first: a test passes only when that many
   * calls were in flight together.
   */
  holdUntil(count: number, prefix: string): void {
    this.holdCount = count;
    this.holdPrefix = prefix;
  }

  paths(): string[] {
    return this.requests.map((r) => r.path);
  }

  /** The most requests that waited for their answers at one time since the last reset. */
  get maxInFlight(): number {
    return this.mostInFlight;
  }

  private handle(req: http.IncomingMessage, res: http.ServerResponse) {
    res.setHeader('Access-Control-Allow-Origin', '*');
    res.setHeader('Access-Control-Allow-Headers', 'Content-Type, Authorization');
    res.setHeader('Access-Control-Allow-Methods', 'GET, POST, DELETE');
    if (req.method === 'OPTIONS') {
      res.writeHead(204).end();
      return;
    }
    let body = '';
    req.on('data', (chunk: Buffer) => (body += chunk.toString('utf8')));
    req.on('end', async () => {
      const path = req.url ?? '';
      const { headers } = req;
      const request = { method: req.method ?? '', path, body, authorization: headers.authorization, headers };
      this.requests.push(request);
      this.inFlight += 1;
      this.mostInFlight = Math.max(this.mostInFlight, this.inFlight);
      await this.options.atArrival?.(request);
      const answer = this.answers.get(path) ?? this.otherwise ?? NOT_FOUND;
      const give = async () => {
        if (answer === 'hang') return;
        if (answer !== 'drop') await answer.after?.catch(() => {});
        this.inFlight -= 1;
        if (answer === 'drop') {
          req.socket.destroy();
          return;
        }
        if (answer.raw !== undefined) {
          res.writeHead(answer.status, { 'Content-Type': 'text/plain' }).end(answer.raw);
          return;
        }
        res.writeHead(answer.status, { 'Content-Type': 'application/json' });
        res.end(answer.body === undefined ? '' : JSON.stringify(answer.body));
      };
      if (this.holdCount === 0 || !path.startsWith(this.holdPrefix)) {
        give();
        return;
      }
      this.held.push(give);
      if (this.held.length === this.holdCount) {
        this.holdCount = 0;
        for (const held of this.held.splice(0).reverse()) held();
      }
    });
  }
}

/**
 * A test server for the whole file: it listens before the file's tests (with `testConfig.apiUrl`
 * pointing at it), starts each test with no answers and no requests, and closes after the last.
 */
export function withTestServer(options?: ServerOptions): TestServer {
  const server = new TestServer(options);
  beforeAll(async () => {
    testConfig.apiUrl = await server.start();
  });
  beforeEach(() => server.reset({}));
  afterAll(() => server.stop());
  return server;
}

/** The notices on show, emptied before each test: `list()` as they are, `shown()` as "title / text". */
export function watchNotices() {
  let notices: readonly Notice[] = [];
  let unsubscribe = () => {};
  beforeAll(() => {
    unsubscribe = subscribeNotices((list) => (notices = list));
  });
  beforeEach(() => resetNotices());
  afterAll(() => unsubscribe());
  return {
    list: () => notices,
    shown: () => notices.map((n) => `${n.title} / ${n.text}`),
  };
}
