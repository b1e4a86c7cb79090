'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const net = require('node:net');
const { startService } = require('./helpers');

// Every row of every table, to show that refusals change nothing.
function snapshot(db) {
  const tables = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").all();
  return Object.fromEntries(tables.map(({ name }) => [name, db.prepare(`SELECT * FROM "${name}"`).all()]));
}

function rawRequest(port, text) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1', () => socket.end(text));
    let answer = '';
    socket.on('data', (chunk) => (answer += chunk));
    socket.on('end', () => resolve(answer));
    socket.on('error', reject);
  });
}

test('bad input is refused with a status and a message, and changes nothing', async (t) => {
  const service = await startService();
  t.after(() => service.close());
  const { call, signUp } = service;
  const { token, id } = await signUp('250788400001');
  const before = snapshot(service.db);
  const json = { 'Content-Type': 'application/json' };

  // [method, path, options, status]
  const cases = [
    ['POST', '/api/auth/mobile/register', { rawBody: '{"mobile":"250788400002",', headers: json }, 400],
    ['POST', '/api/auth/mobile/login', { rawBody: '', headers: json }, 400],
    ['POST', '/api/auth/mobile/user-exists', { rawBody: '["250788400001"]', headers: json }, 400],
    ['POST', '/api/content/response/', { token, rawBody: '{"user_id":', headers: json }, 400],
    ['POST', '/api/user/update', { token, rawBody: 'null', headers: json }, 400],
    ['POST', '/api/auth/mobile/activate/send', { rawBody: `{"mobile":"${'1'.repeat(70000)}"}`, headers: json }, 413],
    ['GET', '/api/nothing', { token }, 404],
    ['GET', '/api/content/user/', { token }, 404],
    ['GET', '/api/content/question/1', { token }, 404],
    ['GET', '/api/content/quiz/null?select=id', { token }, 404],
    ['GET', '/uploads/none.svg', {}, 404],
    ['GET', '/%E0%A4%A', {}, 404],
    ['GET', '/api/content/response?filter={"question_id":1', { token }, 400],
    ['GET', '/api/content/response?filter=%E0%A4%A', { token }, 400],
    ['GET', '/api/content/quiz/?sort=nope', { token }, 400],
    ['DELETE', '/api/content/response/delete', { token }, 400],
    ['DELETE', '/api/content/response/delete?filter={"user_id":', { token }, 400],
    ['DELETE', `/api/content/response/delete?filter={"user_id":${id + 1}}`, { token }, 403],
    ['GET', '/api/auth/me', {}, 401],
    ['GET', '/api/auth/me', { token: 'f'.repeat(64) }, 401],
    ['GET', '/api/user/profile', { headers: { Authorization: token } }, 401],
    ['GET', '/api/content/quiz/?sort=order', {}, 401],
    ['GET', '/api/content/response?filter={"question_id":1,"user_id":1}', { token: 'x' }, 401],
    ['DELETE', '/api/content/response/delete?filter={"user_id":1}', {}, 401],
    ['POST', '/api/content/response/', { body: { user_id: '1' } }, 401],
    ['POST', '/api/user/update', { body: { full_name: 'X' } }, 401],
    ['GET', '/api/auth/mobile/login', {}, 405],
    ['DELETE', '/api/content/quiz/1', { token }, 405],
  ];
  for (const [method, path, options, status] of cases) {
    const r = await call(method, path, options);
    assert.equal(r.status, status, `${method} ${path}`);
    assert.equal(typeof r.body?.message, 'string', `${method} ${path} has a message`);
  }

  const garbage = await rawRequest(service.port, 'NOT HTTP AT ALL\r\n\r\n');
  assert.match(garbage, /^HTTP\/1\.1 400/);
  assert.deepEqual(snapshot(service.db), before);
  assert.equal((await call('GET', '/api/auth/me', { token })).status, 200, 'still serving');
});

test('cross-origin answers only for the page origins', async (t) => {
  const service = await startService();
  t.after(() => service.close());
  const { call, signUp } = service;
  const { token } = await signUp('250788400003');
  const preflight = (origin) =>
    call('OPTIONS', '/api/content/quiz/?sort=order', {
      headers: { Origin: origin, 'Access-Control-Request-Method': 'GET', 'Access-Control-Request-Headers': 'authorization' },
    });

  for (const origin of ['lumaso://localhost', 'http://lumaso.localhost', 'http://127.0.0.1:8081', 'http://localhost:19006', 'http://localhost']) {
    const r = await preflight(origin);
    assert.equal(r.status, 204, origin);
    assert.equal(r.headers.get('access-control-allow-origin'), origin);
    assert.match(r.headers.get('access-control-allow-methods'), /GET, POST, DELETE/);
    assert.match(r.headers.get('access-control-allow-headers'), /Authorization, Content-Type/);
    const get = await call('GET', '/api/content/quiz/?sort=order', { token, headers: { Origin: origin } });
    assert.equal(get.headers.get('access-control-allow-origin'), origin);
    assert.match(get.headers.get('vary'), /Origin/);
  }
  const refusal = await call('POST', '/api/auth/mobile/user-exists', { body: { mobile: '250788400003' }, headers: { Origin: 'lumaso://localhost' } });
  assert.equal(refusal.headers.get('access-control-allow-origin'), 'lumaso://localhost', 'answers are readable by the page');

  for (const origin of ['null', 'http://evil.example', 'http://localhost.evil.example', 'https://localhost', 'lumaso://other']) {
    const r = await preflight(origin);
    assert.equal(r.status, 403, origin);
    assert.equal(r.headers.get('access-control-allow-origin'), null);
    const sent = await call('POST', '/api/auth/mobile/activate/send', {
      rawBody: '{"mobile":"250788400009"}', headers: { Origin: origin, 'Content-Type': 'text/plain' },
    });
    assert.equal(sent.status, 403, `${origin} cannot send codes blindly`);
  }
  assert.ok(!service.log.some((line) => line.includes('250788400009')));
});

test('icons are public SVG files at the path and url of their file records', async (t) => {
  const service = await startService();
  t.after(() => service.close());
  const { call, signUp } = service;
  const { token } = await signUp('250788400004');
  const quizzes = (await call('GET', '/api/content/quiz/?sort=order', { token })).body.data.items;
  const withIcon = quizzes.filter((quiz) => quiz.Icon_id !== null);
  assert.equal(withIcon.length, quizzes.length - 1, 'all categories but one have an icon');
  for (const quiz of withIcon) {
    const file = (await call('GET', `/api/content/file/${quiz.Icon_id}?select=id`, { token })).body.data;
    assert.equal(file.url, `${service.url}/${file.path}`);
    const svg = await fetch(`${service.url}/${file.path}`, { headers: { Origin: 'lumaso://localhost' } });
    assert.equal(svg.status, 200);
    assert.equal(svg.headers.get('content-type'), 'image/svg+xml');
    assert.equal(svg.headers.get('access-control-allow-origin'), 'lumaso://localhost');
    assert.match(await svg.text(), /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg"/);
  }
});
