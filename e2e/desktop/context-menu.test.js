// The right-click menu in the real desktop program. The engine's browser
// menu would go back, forward, stop or reload, or open and download links,
// inside the application; the shell keeps only a desktop application's own
// items. A menu is an X window of its own, and the driver's input never
// reaches it: the mouse and keys here go through the X server.
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { clickText, programTest, typeInto, useDesktop, waitForTexts } from '../lib/desktop.js';
import { waitFor } from '../lib/net.js';
import { introduction } from '../lib/screens.js';
import { ELEMENT } from '../lib/webdriver.js';
import { click, pressKeys, programWindows } from '../lib/x11.js';

const env = useDesktop();

const NAME_FIELD = 'Amazina yawe';

programTest(env, 'the right-click menu holds no navigation; a text field keeps its editing items', async ({ launch }) => {
  const { session } = await launch();
  const { display } = env.xvfb;
  await waitForTexts(session, [introduction.text]);
  const shown = await programWindows(display);
  assert.equal(shown.length, 1, 'the program shows one window');

  // An empty spot of the introduction, next to its button.
  const spot = await session.execute(`
    const point = { x: 10, y: innerHeight - 10 };
    const hit = document.elementFromPoint(point.x, point.y);
    const ownText = hit && [...hit.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
    return hit && !ownText && !hit.closest('a, button, input, img, [role="button"], [role="link"]') ? point : null;`);
  assert.ok(spot, 'an empty spot to right-click');
  await click(display, 'Lumaso', spot, 3);
  await sleep(1000);
  assert.deepEqual(await programWindows(display), shown, 'a menu opened on an empty spot');

  // A text field of the sign-up keeps its editing items: its text is cut,
  // then pasted back, each through the menu (by the items' mnemonics, "Cu_t"
  // and "_Paste").
  const name = 'Ingabire Alice';
  await clickText(session, introduction.next);
  await clickText(session, 'Harenge');
  await clickText(session, 'Fungura konti');
  const field = await typeInto(session, NAME_FIELD, name);
  const value = () => session.cmd('GET', `/element/${field.id}/property/value`);
  assert.equal(await value(), name);
  const centre = await session.execute(
    `arguments[0].select();
     const r = arguments[0].getBoundingClientRect();
     return { x: r.x + r.width / 2, y: r.y + r.height / 2 };`,
    [{ [ELEMENT]: field.id }],
  );
  for (const [key, after] of [
    ['t', ''],
    ['p', name],
  ]) {
    await click(display, 'Lumaso', centre, 3);
    await waitFor(async () => (await programWindows(display)).length > shown.length, { what: "the text field's menu" });
    await pressKeys(display, key);
    await waitFor(async () => (await value()) === after, { what: `"${after}" in the field after the key ${key}` });
    await waitFor(async () => (await programWindows(display)).length === shown.length, { what: 'the menu to close' });
  }
});
