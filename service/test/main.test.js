'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');

const MAIN = path.join(__dirname, '..', 'src', 'main.js');

function start(env) {
  const child = spawn(process.execPath, [MAIN], { env: { PATH: process.env.PATH, ...env } });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const listening = new Promise((resolve) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = out.match(/listening on (http:\/\/127\.0\.0\.1:\d+)/);
      if (match) resolve(match[1]);
    });
  });
  return { child, exited, listening };
}

test('the start script keeps its database under the data folder across restarts', async (t) => {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'lumaso-data-'));
  t.after(() => fs.rmSync(home, { recursive: true, force: true }));
  const env = { XDG_DATA_HOME: home, LUMASO_SERVICE_PORT: '0', LUMASO_DEV_OTP: '135790' };
  const mobile = '250788600001';

  const first = start(env);
  const url = await first.listening;
  await fetch(`${url}/api/auth/mobile/activate/send`, { method: 'POST', body: JSON.stringify({ mobile }) });
  const registered = await fetch(`${url}/api/auth/mobile/register`, {
    method: 'POST', body: JSON.stringify({ mobile, otp: '135790' }),
  });
  assert.equal(registered.status, 200);
  first.child.kill('SIGTERM');
  assert.equal(await first.exited, 0);
  assert.ok(fs.existsSync(path.join(home, 'lumaso-service', 'service.db')));

  const second = start(env);
  const again = await second.listening;
  t.after(() => second.child.kill('SIGTERM'));
  const exists = await fetch(`${again}/api/auth/mobile/user-exists`, { method: 'POST', body: JSON.stringify({ mobile }) });
  assert.deepEqual(await exists.json(), { data: { exists: true } });
});

test('the start script refuses a malformed fixed code or content file', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumaso-main-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const badContent = path.join(dir, 'content.json');
  fs.writeFileSync(badContent, '{"categories": []}');
  const base = { LUMASO_SERVICE_DB: ':memory:', LUMASO_SERVICE_PORT: '0' };
  for (const [env, message] of [
    [{ LUMASO_DEV_OTP: '12ab' }, /LUMASO_DEV_OTP/],
    [{ LUMASO_SERVICE_CONTENT: badContent }, new RegExp(`${badContent}: the list "sections" is missing`)],
  ]) {
    const { exited, child } = start({ ...base, ...env });
    let err = '';
    child.stderr.on('data', (chunk) => (err += chunk));
    assert.equal(await exited, 1);
    assert.match(err, message);
  }
});
