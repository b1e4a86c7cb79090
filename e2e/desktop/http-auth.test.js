// A server's password request (HTTP authentication) in the real desktop
// program: the web view would draw its own sign-in dialog over the
// application, inside the program's window. The shell refuses the request
// and logs it; the window's pixels stay as they were.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { artifactPath, keepAllShots } from '../lib/artifacts.js';
import { pageLocation, programTest, useDesktop, waitForTexts } from '../lib/desktop.js';
import { waitFor } from '../lib/net.js';
import { introduction } from '../lib/screens.js';
import { screen } from '../lib/x11.js';

const env = useDesktop();

const REALM = 'Lumaso staff: type your password';

// A loopback server: /locked asks for a password, anything else is a page.
async function challengeServer() {
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    if (request.url.startsWith('/locked')) {
      response.writeHead(401, { 'Content-Type': 'text/html', 'WWW-Authenticate': `Basic realm="${REALM}"` });
      response.end('<p>locked</p>');
    } else {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end('<p>open</p>');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, requests, close: () => server.close() };
}

programTest(env, 'a server asking for a password draws nothing over the application', async ({ launch }) => {
  const server = await challengeServer();
  try {
    const program = await launch();
    const { session } = program;
    await waitForTexts(session, [introduction.text]);
    const start = await pageLocation(session);

    // The frame is in place, hidden, before the first picture; only its address changes after it.
    const loaded = await session.executeAsync(
      `const done = arguments[arguments.length - 1];
       const frame = document.createElement('iframe');
       frame.id = 'challenge';
       frame.style.display = 'none';
       frame.onload = () => done(true);
       frame.src = arguments[0] + '/open';
       document.body.appendChild(frame);`,
      [server.url],
    );
    assert.equal(loaded, true);
    await sleep(500);
    const before = await screen(env.xvfb.display);

    await session.execute('document.getElementById("challenge").src = arguments[0];', [`${server.url}/locked`]);
    await waitFor(() => server.requests.includes('/locked'), { what: 'the request that asks for a password' });
    const line = 'window main: refused a request for a password by 127.0.0.1';
    const logged = () => program.output().split('\n').filter((l) => l.includes('refused a request for'));
    // Either the refusal is in the log, or something was drawn over the application.
    let after;
    await waitFor(
      async () => {
        after = await screen(env.xvfb.display);
        return logged().length > 0 || !after.equals(before);
      },
      { what: 'the refusal in the log', timeoutMs: 20000 },
    );
    // A dialog would be drawn a moment after the request.
    await sleep(1000);
    after = await screen(env.xvfb.display);
    if (!after.equals(before) || keepAllShots) {
      const file = artifactPath('desktop', 'http-auth-screen');
      writeFileSync(file, await screen(env.xvfb.display, 'png'));
      console.log(`screen: ${path.relative(process.cwd(), file)}`);
    }
    assert.ok(after.equals(before), 'the window changed after the password request');

    assert.equal(logged().length, 1, program.output());
    assert.ok(logged()[0].endsWith(line), program.output());
    assert.ok(!program.output().includes(REALM), program.output());
    assert.equal(await pageLocation(session), start);
    await waitForTexts(session, [introduction.text]);
  } finally {
    server.close();
  }
});
