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
  // Debug lines on: they follow the refusals' rule.
  const program = await launch({ env: { G_MESSAGES_DEBUG: 'lumaso' } });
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

  // Line breaks the page puts in an address stay encoded, and a long one is
  // cut: the refusal is one line, and the page writes none of its own.
  const forged = 'refused a download: "forged"';
  const host = `a%0A${encodeURIComponent(forged)}%0D%0A%09`;
  await session.execute('window.location.href = arguments[0];', [`lumaso://${host}/${'p'.repeat(200000)}`]);
  const refusal = () => program.output().split('\n').find((l) => l.includes('refused lumaso://a'));
  await waitFor(refusal, { what: 'the refusal of a forged address in the log' });
  const shown = `refused lumaso://${host}/`;
  assert.ok(refusal().includes(shown) && refusal().endsWith('p (cut)'), refusal().slice(0, 400));
  assert.ok(refusal().length < 500, `${refusal().length} characters`);
  assert.ok(!program.output().split('\n').some((l) => l.startsWith(forged)), program.output().slice(0, 2000));
  assert.equal(await pageLocation(session), start);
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

  // A load of the application's own origin is logged without its query and fragment.
  const own = start.replace(/[?#].*$/, '');
  const loads = () => program.output().split('\n').filter((l) => l.includes('window main loaded '));
  const loadsBefore = loads().length;
  await session.execute('window.location.href = arguments[0];', [`${own}?${secret}#${secret}`]);
  await waitFor(() => loads().length > loadsBefore, { what: 'the debug line of the load' });
  assert.ok(loads().at(-1).endsWith(`window main loaded ${own}`), loads().join('\n'));
  assert.ok(!program.output().includes(secret), program.output());
});
