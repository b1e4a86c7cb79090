'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { openDatabase } = require('../src/db');
const { Accounts } = require('../src/accounts');
const { startService, DEV_CODE } = require('./helpers');

test('sign-up, then sign-in on the same number', async (t) => {
  const service = await startService();
  t.after(() => service.close());
  const { call } = service;
  const mobile = '250788123456';

  let r = await call('POST', '/api/auth/mobile/user-exists', { body: { mobile } });
  assert.deepEqual([r.status, r.body], [200, { data: { exists: false } }]);
  r = await call('POST', '/api/auth/mobile/activate/send', { body: { mobile } });
  assert.equal(r.status, 200);
  assert.ok(service.log.some((line) => line.includes(mobile) && line.includes(DEV_CODE)), 'code is logged');

  r = await call('POST', '/api/auth/mobile/register', { body: { mobile, full_name: ' Uwase Aline ', otp: DEV_CODE } });
  assert.equal(r.status, 200);
  const first = r.body.data.token;
  assert.match(first, /^[0-9a-f]{64}$/);

  r = await call('GET', '/api/auth/me', { token: first });
  assert.equal(r.status, 200);
  assert.equal(r.body.data.username, mobile);
  assert.ok(Number.isInteger(r.body.data.id));
  r = await call('GET', '/api/user/profile', { token: first });
  assert.deepEqual(r.body.data, { id: r.body.data.id, username: mobile, full_name: ' Uwase Aline ' });

  r = await call('POST', '/api/auth/mobile/user-exists', { body: { mobile } });
  assert.equal(r.body.data.exists, true);
  await call('POST', '/api/auth/mobile/activate/send', { body: { mobile } });
  r = await call('POST', '/api/auth/mobile/login', { body: { mobile, otp: DEV_CODE } });
  assert.equal(r.status, 200);
  const second = r.body.data.token;
  assert.notEqual(second, first);
  for (const token of [first, second]) {
    assert.equal((await call('GET', '/api/auth/me', { token })).status, 200);
  }

  // Only hashes are kept.
  const stored = service.db.prepare('SELECT token_hash FROM session').all().map((row) => row.token_hash);
  const sha = (text) => crypto.createHash('sha256').update(text).digest('hex');
  assert.deepEqual(stored.sort(), [sha(first), sha(second)].sort());
});

test('account refusals carry a message and create nothing', async (t) => {
  const service = await startService();
  t.after(() => service.close());
  const { call, signUp } = service;
  await signUp('250788000001');
  await call('POST', '/api/auth/mobile/activate/send', { body: { mobile: '250788000002' } });
  const users = () => service.db.prepare('SELECT COUNT(*) AS n FROM user').get().n;

  // [path, body, status]
  const cases = [
    ['/api/auth/mobile/login', { mobile: '250788000009', otp: DEV_CODE }, 404],
    ['/api/auth/mobile/register', { mobile: '250788000001', otp: DEV_CODE }, 409],
    ['/api/auth/mobile/register', { mobile: '250788000002', full_name: 'X', otp: '000000' }, 401],
    ['/api/auth/mobile/register', { mobile: '250788000002', full_name: 'X' }, 400],
    ['/api/auth/mobile/register', { mobile: '250788000002', full_name: 7, otp: DEV_CODE }, 400],
    ['/api/auth/mobile/activate/send', { mobile: '+250 788' }, 400],
    ['/api/auth/mobile/user-exists', {}, 400],
    ['/api/auth/mobile/user-exists', { mobile: ['250788000001'] }, 400],
  ];
  for (const [path, body, status] of cases) {
    const r = await call('POST', path, { body });
    assert.equal(r.status, status, `${path} ${JSON.stringify(body)}`);
    assert.equal(typeof r.body.message, 'string');
    assert.ok(r.body.message.length > 0);
  }
  assert.equal(users(), 1);
  // The code survived the wrong guess above and still works, once.
  const ok = await call('POST', '/api/auth/mobile/register', { body: { mobile: '250788000002', otp: DEV_CODE } });
  assert.equal(ok.status, 200);
  const again = await call('POST', '/api/auth/mobile/login', { body: { mobile: '250788000002', otp: DEV_CODE } });
  assert.equal(again.status, 401, 'a code is used once');
  const profile = await call('GET', '/api/user/profile', { token: ok.body.data.token });
  assert.equal(profile.body.data.full_name, '', 'register without full_name');
});

test('one-time codes: six digits, ten minutes, five sends an hour, five guesses', () => {
  let now = 1_000_000;
  const log = [];
  const accounts = new Accounts(openDatabase(':memory:'), { now: () => now, log: (line) => log.push(line) });
  const send = (mobile) => {
    accounts.sendCode({ mobile });
    return log.at(-1).match(/(\d+)$/)[1];
  };
  const status = (fn) => {
    try {
      fn();
      return 200;
    } catch (error) {
      return error.status;
    }
  };
  const register = (mobile, otp) => status(() => accounts.register({ mobile, otp }));

  const code = send('250700000001');
  assert.match(code, /^\d{6}$/);
  now += 10 * 60 * 1000;
  assert.equal(register('250700000001', code), 401, 'expired after ten minutes');

  const replaced = send('250700000001');
  const latest = send('250700000001');
  if (replaced !== latest) assert.equal(register('250700000001', replaced), 401, 'a new send replaces the code');
  assert.equal(register('250700000001', latest), 200);

  const wrong = (code) => String((Number(code) + 1) % 1_000_000).padStart(6, '0');
  const guessed = send('250700000002');
  for (let i = 0; i < 5; i++) assert.equal(register('250700000002', wrong(guessed)), 401);
  assert.equal(register('250700000002', guessed), 401, 'used up by five wrong guesses');

  for (let i = 0; i < 3; i++) send('250700000002');
  const fifth = send('250700000002');
  assert.equal(status(() => send('250700000002')), 429);
  assert.equal(register('250700000002', fifth), 200, 'a refused send keeps the last code');
  now += 60 * 60 * 1000;
  assert.match(send('250700000002'), /^\d{6}$/, 'the hour has passed');
});

test('profile update changes the name only', async (t) => {
  const service = await startService();
  t.after(() => service.close());
  const { call, signUp } = service;
  const mobile = '250788555111';
  const { token } = await signUp(mobile, 'Old Name');

  const update = (body, withToken = token) => call('POST', '/api/user/update', { token: withToken, body });
  assert.equal((await update({ full_name: 'Mugisha Eric', mobile })).status, 200);
  assert.equal((await update({ full_name: 'Other', mobile: '250788555112' })).status, 403);
  assert.equal((await update({ full_name: '', mobile })).status, 400);
  assert.equal((await update({ full_name: 'Other', mobile }, null)).status, 401);
  const profile = await call('GET', '/api/user/profile', { token });
  assert.deepEqual([profile.body.data.full_name, profile.body.data.username], ['Mugisha Eric', mobile]);
});
