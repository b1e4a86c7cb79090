'use strict';
const http = require('node:http');
const { openDatabase } = require('./db');
const { seedIfEmpty, replaceCatalogue } = require('./seed');
const { readContentFile } = require('./content-file');
const { Accounts } = require('./accounts');
const { Responses } = require('./responses');
const { Query } = require('./query');
const { ADDRESSABLE } = require('./collections');
const { HttpError } = require('./errors');
const { isAllowedOrigin, corsHeaders, PREFLIGHT_HEADERS, sendJson, readJsonObject } = require('./http');

const ACCOUNT_CALLS = {
  '/api/auth/mobile/user-exists': 'userExists',
  '/api/auth/mobile/activate/send': 'sendCode',
  '/api/auth/mobile/login': 'login',
  '/api/auth/mobile/register': 'register',
};

const CONTENT_PATH = /^\/api\/content\/([a-z_]+)(?:\/(\d{1,15}|delete)?)?$/;

function createHandler({ db, accounts, log, baseUrl }) {
  const query = new Query(db);
  const responses = new Responses(db);
  const fileByPath = db.prepare('SELECT type, content FROM file WHERE path = ?');

  const signedIn = (req) => accounts.authenticate(req.headers.authorization);

  // Returns [status, body] for the API, or null when the path names a stored file.
  async function route(req, url, ctx) {
    const { pathname } = url;
    const method = req.method;
    const allow = (...methods) => {
      if (!methods.includes(method)) throw new HttpError(405, `${method} is not allowed on ${pathname}.`);
    };

    if (Object.hasOwn(ACCOUNT_CALLS, pathname)) {
      allow('POST');
      const body = await readJsonObject(req);
      return accounts[ACCOUNT_CALLS[pathname]](body);
    }
    if (pathname === '/api/auth/me') {
      allow('GET');
      const { id, username } = accounts.user(signedIn(req));
      return { id, username };
    }
    if (pathname === '/api/user/profile') {
      allow('GET');
      return accounts.user(signedIn(req));
    }
    if (pathname === '/api/user/update') {
      allow('POST');
      const userId = signedIn(req);
      return accounts.updateProfile(userId, await readJsonObject(req));
    }

    const content = CONTENT_PATH.exec(pathname);
    if (!content || !ADDRESSABLE.has(content[1])) {
      throw new HttpError(404, `Nothing is found at ${pathname}.`);
    }
    const [, collection, rest] = content;
    if (rest === 'delete') {
      if (collection !== 'response') throw new HttpError(404, `Nothing is found at ${pathname}.`);
      allow('DELETE');
      ctx.userId = signedIn(req);
      return { deleted: query.remove(collection, url.searchParams, ctx) };
    }
    if (method === 'POST' && collection === 'response' && rest === undefined) {
      ctx.userId = signedIn(req);
      return responses.create(ctx.userId, await readJsonObject(req));
    }
    allow('GET');
    ctx.userId = signedIn(req);
    if (rest === undefined) return { items: query.list(collection, url.searchParams, ctx) };
    return query.one(collection, Number(rest), url.searchParams, ctx);
  }

  function serveFile(res, pathname, headers) {
    let stored;
    try {
      stored = fileByPath.get(decodeURIComponent(pathname.slice(1)));
    } catch {
      stored = undefined;
    }
    if (!stored) return false;
    res.writeHead(200, {
      ...headers,
      'Content-Type': stored.type,
      'Content-Length': stored.content.length,
      'Content-Security-Policy': "default-src 'none'; style-src 'unsafe-inline'; sandbox",
      'X-Content-Type-Options': 'nosniff',
      'Cache-Control': 'public, max-age=3600',
    });
    res.end(stored.content);
    return true;
  }

  return async function handle(req, res) {
    const origin = req.headers.origin;
    const headers = corsHeaders(origin);
    try {
      // A page from any other origin may not use the service, not even blindly.
      if (origin !== undefined && !isAllowedOrigin(origin)) {
        throw new HttpError(403, 'Requests from this origin are not allowed.');
      }
      if (req.method === 'OPTIONS') {
        res.writeHead(204, { ...headers, ...PREFLIGHT_HEADERS });
        res.end();
        return;
      }
      let url;
      try {
        url = new URL(req.url, 'http://service.invalid');
      } catch {
        throw new HttpError(400, 'The request address is not valid.');
      }
      if (req.method === 'GET' && !url.pathname.startsWith('/api/') && serveFile(res, url.pathname, headers)) {
        return;
      }
      const ctx = { userId: null, baseUrl: baseUrl() };
      const data = await route(req, url, ctx);
      sendJson(res, 200, { data }, headers);
    } catch (error) {
      if (error instanceof HttpError) {
        sendJson(res, error.status, { message: error.message }, headers);
      } else {
        log(`internal error on ${req.method} ${req.url}: ${error?.stack ?? error}`);
        sendJson(res, 500, { message: 'The service failed to answer this request.' }, headers);
      }
    }
  };
}

// Starts the service on 127.0.0.1. Resolves with its address and a close function.
// `contentPath` names a content file whose catalogue replaces the stored one;
// without it an empty database gets the sample catalogue.
async function startServer({ port = 0, dbPath = ':memory:', devCode = null, contentPath = null, log = console.log } = {}) {
  const catalogue = contentPath === null ? null : readContentFile(contentPath);
  const db = openDatabase(dbPath);
  try {
    if (catalogue === null) {
      seedIfEmpty(db);
    } else {
      const dropped = replaceCatalogue(db, catalogue);
      if (dropped > 0) log(`${dropped} recorded responses to questions that ${contentPath} lacks were removed`);
    }
  } catch (error) {
    db.close();
    throw error;
  }
  const accounts = new Accounts(db, { devCode, log });
  // File records carry their full address, which depends on the port in use.
  const baseUrl = () => `http://127.0.0.1:${server.address().port}`;
  const handle = createHandler({ db, accounts, log, baseUrl });
  const server = http.createServer((req, res) => {
    handle(req, res).catch((error) => {
      log(`failed to answer ${req.method} ${req.url}: ${error?.stack ?? error}`);
      res.destroy();
    });
  });
  server.on('clientError', (_error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const actualPort = server.address().port;
  const close = () =>
    new Promise((resolve) => {
      server.close(() => {
        db.close();
        resolve();
      });
      server.closeAllConnections();
    });
  return { url: `http://127.0.0.1:${actualPort}`, port: actualPort, db, server, close };
}

module.exports = { startServer };
