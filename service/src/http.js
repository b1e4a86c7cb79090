'use strict';
const { HttpError, parseJsonObject } = require('./errors');

const MAX_BODY_BYTES = 64 * 1024;

// The page origins of the desktop program (custom scheme on Linux, WebView2 host
// on Windows) and of the browser tests on loopback.
const FIXED_ORIGINS = new Set(['lumaso://localhost', 'http://lumaso.localhost']);
const LOOPBACK_ORIGIN = /^http:\/\/(127\.0\.0\.1|localhost)(:\d{1,5})?$/;

function isAllowedOrigin(origin) {
  return FIXED_ORIGINS.has(origin) || LOOPBACK_ORIGIN.test(origin);
}

function corsHeaders(origin) {
  if (!origin || !isAllowedOrigin(origin)) return {};
  return { 'Access-Control-Allow-Origin': origin, Vary: 'Origin' };
}

const PREFLIGHT_HEADERS = {
  'Access-Control-Allow-Methods': 'GET, POST, DELETE',
  'Access-Control-Allow-Headers': 'Authorization, Content-Type',
  'Access-Control-Max-Age': '600',
};

function sendJson(res, status, body, headers = {}) {
  const text = JSON.stringify(body);
  res.writeHead(status, {
    ...headers,
    'Content-Type': 'application/json; charset=utf-8',
    'Content-Length': Buffer.byteLength(text),
    'X-Content-Type-Options': 'nosniff',
    'Cache-Control': 'no-store',
  });
  res.end(text);
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        // Drain the rest so the refusal still reaches the client.
        req.removeAllListeners('data');
        req.resume();
        reject(new HttpError(413, 'The request body is too large.'));
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

async function readJsonObject(req) {
  return parseJsonObject(await readBody(req), 'request body');
}

module.exports = { isAllowedOrigin, corsHeaders, PREFLIGHT_HEADERS, sendJson, readJsonObject };
