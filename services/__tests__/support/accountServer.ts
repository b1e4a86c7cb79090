import http from 'node:http';
import type { AddressInfo } from 'node:net';

/**
 * Manifest settings for a test's `jest.mock('../config', () => require('./support/accountServer').testConfig)`;
 * set `apiUrl` once the server listens, before the client is loaded.
 */
export const testConfig = { apiUrl: '', shareUrl: 'https://lumaso.test' };

/**
 * How the test service answers one path: a status and JSON body (sent once `after`
 * has settled, when given), or no answer at all.
 */
export type Answer = { status: number; body?: unknown; after?: Promise<unknown> } | 'drop';

export type Recorded = {
  method: string;
  path: string;
  body: string;
  authorization?: string;
  headers: http.IncomingHttpHeaders;
};

/** A path as it reaches the server once the client has parsed the address (a `"` travels as %22). */
export const sentPath = (path: string) => {
  const url = new URL(path, 'http://test.invalid');
  return url.pathname + url.search;
};

/**
 * A loopback stand-in for the service's calls. Unlisted paths answer 404.
 * `body` keeps the raw request text so tests can check the order of fields.
 */
export class AccountServer {
  readonly requests: Recorded[] = [];
  private answers = new Map<string, Answer>();
  private holdCount = 0;
  private holdPrefix = '';
  private held: (() => Promise<void>)[] = [];
  private server = http.createServer((req, res) => this.handle(req, res));

  async start(): Promise<string> {
    await new Promise<void>((resolve) => this.server.listen(0, '127.0.0.1', resolve));
    const { port } = this.server.address() as AddressInfo;
    return `http://127.0.0.1:${port}`;
  }

  stop(): Promise<void> {
    this.server.closeAllConnections();
    return new Promise((resolve) => this.server.close(() => resolve()));
  }

  /** Answers by path as the client writes it (see `sentPath`); unlisted paths answer 404. */
  reset(answers: Record<string, Answer>): void {
    this.requests.length = 0;
    this.answers = new Map(Object.entries(answers).map(([path, answer]) => [sentPath(path), answer]));
    this.holdCount = 0;
    this.held = [];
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

  private handle(req: http.IncomingMessage, res: http.ServerResponse) {
    res.setHeader('Access-Control-Allow-Origin', '*');
    res.setHeader('Access-Control-Allow-Headers', 'Content-Type, Authorization');
    if (req.method === 'OPTIONS') {
      res.writeHead(204).end();
      return;
    }
    let body = '';
    req.on('data', (chunk: Buffer) => (body += chunk.toString('utf8')));
    req.on('end', () => {
      const path = req.url ?? '';
      const { headers } = req;
      this.requests.push({ method: req.method ?? '', path, body, authorization: headers.authorization, headers });
      const answer = this.answers.get(path) ?? { status: 404, body: { message: 'Not found' } };
      const give = async () => {
        if (answer === 'drop') {
          req.socket.destroy();
          return;
        }
        await answer.after?.catch(() => {});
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
