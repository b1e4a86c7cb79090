// The top frame of the real desktop program never leaves the application:
// a navigation to another origin is refused and written to the program's
// log, and the learner stays on the screen they were on. Frames of other
// origins inside the page load as before.
import assert from 'node:assert/strict';
import { pageLocation, programTest, useDesktop, waitForTexts } from '../lib/desktop.js';
import { freePort, waitFor } from '../lib/net.js';
import { introduction } from '../lib/screens.js';

const env = useDesktop();

programTest(env, 'the top frame stays at the application origin', async ({ launch, service }) => {
  const program = await launch();
  const { session } = program;
  await waitForTexts(session, [introduction.text]);
  const start = await pageLocation(session);

  // A refusal's line names the scheme, host and path only: nothing the page
  // put in a query, a fragment or a blob's content.
  const secret = 'code=424242';
  const blob = await session.execute(
    'return URL.createObjectURL(new Blob([arguments[0]], { type: "text/html" }));',
    [`<p>${secret}</p>`],
  );
  const closed = `http://127.0.0.1:${await freePort()}`;
  const refusals = [
    // A remote address that answers, one that does not, another host of the asset scheme, and a blob.
    [`${service.url}/?${secret}#account`, `${service.url}/`],
    [`${closed}/sign-in?${secret}`, `${closed}/sign-in (it failed to load)`],
    [`lumaso://elsewhere/index.html#${secret}`, 'lumaso://elsewhere/index.html'],
    [blob, 'blob:'],
  ];
  for (const [target, shown] of refusals) {
    await session.execute('window.location.href = arguments[0];', [target]);
    const line = `window main: the top frame stays at lumaso://localhost; refused ${shown}`;
    const lines = () => program.output().split('\n');
    await waitFor(() => lines().some((l) => l.endsWith(line)), { what: `the refusal of ${target} in the log` });
    assert.equal(await pageLocation(session), start, target);
  }
  assert.ok(!program.output().includes(secret), program.output());
  await waitForTexts(session, [introduction.text]);

  // A frame of another origin is the page's own business.
  const frame = `${service.url}/api/auth/me`;
  const loaded = await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     const frame = document.createElement('iframe');
     frame.onload = () => done(true);
     frame.style.display = 'none';
     frame.src = arguments[0];
     document.body.appendChild(frame);`,
    [frame],
  );
  assert.equal(loaded, true);
  assert.equal(await pageLocation(session), start);
  assert.ok(!program.output().includes(`refused ${frame}`), program.output());
});
