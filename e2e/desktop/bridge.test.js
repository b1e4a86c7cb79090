// The page-to-host bridge in the real desktop program: what a script of the
// application's own page gets from window.__LUMASO_INTERNALS__.invoke, and
// that a frame of another origin inside that page cannot reach the host.
import assert from 'node:assert/strict';
import { pageContent, pageLocation, programTest, useDesktop, waitForTexts } from '../lib/desktop.js';
import { introduction } from '../lib/screens.js';
import { windowsNamed } from '../lib/x11.js';

const env = useDesktop();

// Calls the commands one after another in the page; each outcome is
// { value } when the promise resolves or { error } when it rejects.
const invokeInPage = (session, calls) =>
  session.executeAsync(
    `const done = arguments[arguments.length - 1];
     (async () => {
       const out = [];
       for (const [command, payload] of arguments[0]) {
         out.push(await window.__LUMASO_INTERNALS__.invoke(command, payload).then(
           (value) => ({ value }), (error) => ({ error })));
       }
       return out;
     })().then(done, (e) => done({ failed: String(e) }));`,
    [calls],
  );

// What the page looks like to a user, to check that the test left it so.
const pageState = async (session) => ({
  location: await pageLocation(session),
  content: await pageContent(session),
  frames: await session.execute('return document.querySelectorAll("iframe").length;'),
});

programTest(env, "the page's script gets the granted commands and the refusals", async ({ launch }) => {
  const { session } = await launch();
  await waitForTexts(session, [introduction.text]);
  const before = await pageState(session);
  assert.equal(await session.execute('return typeof window.__LUMASO_INTERNALS__.invoke;'), 'function');

  const cases = [
    ['plugin:window|title', null, { value: 'Lumaso' }],
    ['plugin:app|name', null, { value: 'lumaso' }],
    ['plugin:app|version', null, { value: '1.1.1' }],
    ['plugin:window|is_visible', null, { value: true }],
    // Its permissions exist, but the grant leaves it out.
    ['plugin:window|set_title', { title: 'x' }, { error: 'Command plugin:window|set_title not allowed by ACL' }],
    ['plugin:webview|print', null, { error: 'Command plugin:webview|print not allowed by ACL' }],
    ['plugin:log|log', { message: 'x' }, { error: 'Command plugin:log|log not allowed by ACL' }],
    ['plugin:nosuch|title', null, { error: 'Command plugin:nosuch|title not allowed by ACL' }],
    // Granted, but no handler in this program.
    ['plugin:window|cursor_position', null, { error: 'Command plugin:window|cursor_position not found' }],
    ['greet', null, { error: 'Command greet not found' }],
    ['plugin:window|title ', null, { error: 'Command plugin:window|title  not found' }],
    // The refused title change left the title as it was.
    ['plugin:window|title', null, { value: 'Lumaso' }],
  ];
  const outcomes = await invokeInPage(session, cases.map(([command, payload]) => [command, payload]));
  assert.deepEqual(
    outcomes.map((outcome, i) => [cases[i][0], outcome]),
    cases.map(([command, , expected]) => [command, expected]),
  );

  const [size, shell] = await invokeInPage(session, [
    ['plugin:window|inner_size', null],
    ['plugin:app|shell_version', null],
  ]);
  const rect = await session.windowRect();
  assert.deepEqual(size, { value: { width: rect.width, height: rect.height } });
  assert.match(shell.value, /^\d+\.\d+\.\d+$/);

  // The program's window still carries its own title.
  assert.equal((await windowsNamed(env.xvfb.display, 'Lumaso')).length, 1);
  assert.deepEqual(await windowsNamed(env.xvfb.display, 'x'), []);
  // The host's message handler is out of the page's reach, so the key cannot be skipped.
  const handlerType = 'typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.lumaso)';
  assert.equal(await session.execute(`return ${handlerType};`), 'undefined');
  assert.deepEqual(await pageState(session), before);
});

// Run in each frame: reports what the frame can see and whether a request
// sent with the shim's DOM events gets any reply.
const frameProbe = `
  const report = { internals: typeof window.__LUMASO_INTERNALS__,
    handler: typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.lumaso) };
  try { report.parentInternals = typeof parent.__LUMASO_INTERNALS__.invoke; } catch (e) { report.parentInternals = 'blocked'; }
  let replies = 0;
  document.addEventListener('lumaso-bridge-reply', () => { replies += 1; });
  document.dispatchEvent(new CustomEvent('lumaso-bridge-request',
    { detail: JSON.stringify({ id: 7001, command: 'plugin:window|title', payload: null }) }));
  setTimeout(() => { report.replies = replies; parent.postMessage({ lumasoFrameProbe: report }, '*'); }, 1500);
`;

programTest(env, 'a frame of another origin cannot reach the host', async ({ launch }) => {
  const { session } = await launch();
  await waitForTexts(session, [introduction.text]);
  const before = await pageState(session);

  const frames = [
    ['data: document (opaque origin)', { src: `data:text/html,<script>${encodeURIComponent(frameProbe)}</script>` }],
    // A sandbox without allow-same-origin gives the inline document an opaque origin.
    ['sandboxed about:srcdoc document', { srcdoc: `<script>${frameProbe}</script>`, sandbox: 'allow-scripts' }],
  ];
  const reports = await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     const frames = arguments[0];
     // Replies seen by the top document while the frames send their requests.
     let topReplies = 0;
     const countTop = () => { topReplies += 1; };
     document.addEventListener('lumaso-bridge-reply', countTop);
     const one = ([, attributes]) => new Promise((resolve) => {
       const frame = document.createElement('iframe');
       const onMessage = (event) => {
         if (event.source !== frame.contentWindow || !event.data || !event.data.lumasoFrameProbe) return;
         removeEventListener('message', onMessage);
         frame.remove();
         resolve(event.data.lumasoFrameProbe);
       };
       addEventListener('message', onMessage);
       for (const [name, value] of Object.entries(attributes)) frame.setAttribute(name, value);
       frame.style.display = 'none';
       document.body.appendChild(frame);
     });
     (async () => {
       const out = [];
       for (const frame of frames) out.push(await one(frame));
       document.removeEventListener('lumaso-bridge-reply', countTop);
       // The control: the same request from the top document is answered.
       const top = await new Promise((resolve) => {
         const onReply = (event) => { document.removeEventListener('lumaso-bridge-reply', onReply); resolve(JSON.parse(event.detail)); };
         document.addEventListener('lumaso-bridge-reply', onReply);
         document.dispatchEvent(new CustomEvent('lumaso-bridge-request',
           { detail: JSON.stringify({ id: 7002, command: 'plugin:window|title', payload: null }) }));
         setTimeout(() => resolve('no reply'), 1500);
       });
       return { frames: out, topReplies, top };
     })().then(done, (e) => done({ failed: String(e) }));`,
    [frames],
  );

  // No shim, no handler, no way into the page's shim, no answer.
  const cut = { internals: 'undefined', handler: 'undefined', parentInternals: 'blocked', replies: 0 };
  assert.deepEqual(
    reports.frames.map((report, i) => [frames[i][0], report]),
    frames.map(([name]) => [name, cut]),
  );
  assert.equal(reports.topReplies, 0);
  assert.deepEqual(reports.top, { id: 7002, ok: true, value: 'Lumaso' });
  assert.deepEqual(await pageState(session), before);
});
