// The introduction in the real desktop program: a first start walks the six
// topics, the sample question and the closing page to sign-up; a mouse drag
// to the right goes back; "Harenge" opens the sign-in screen.
import assert from 'node:assert/strict';
import { waitFor } from '../lib/net.js';
import { pageLocation, programTest, readStorage, useDesktop, waitForTexts } from '../lib/desktop.js';
import { introduction } from '../lib/screens.js';

const env = useDesktop();

const titles = ['INDAMUKANYO', 'AMASANO', 'NTIBAVUGA - BAVUGA', 'IKESHAMVUGO', 'INSHOBERAMAHANGA', 'IBISAKUZO'];

const xpathText = (value) => `//*[text()=${JSON.stringify(value)}]`;

// Screens below the top one stay in the page, hidden: press the shown one.
async function press(session, value) {
  const element = await waitFor(
    async () => {
      const found = await session.findAll('xpath', xpathText(value));
      for (const candidate of found.reverse()) if (await candidate.displayed()) return candidate;
      return false;
    },
    { what: `a shown "${value}"` },
  );
  await element.click();
}

const pathname = async (session) => new URL(await pageLocation(session)).pathname;

async function expectAt(session, path) {
  await waitFor(async () => (await pathname(session)) === path, { what: `the address ${path}` });
}

// A horizontal drag with the mouse across the middle of the window.
async function drag(session, dx) {
  await session.cmd('POST', '/actions', {
    actions: [
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', origin: 'viewport', x: 400, y: 300, duration: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerMove', origin: 'viewport', x: 400 + dx / 2, y: 300, duration: 100 },
          { type: 'pointerMove', origin: 'viewport', x: 400 + dx, y: 300, duration: 100 },
          { type: 'pointerUp', button: 0 },
        ],
      },
    ],
  });
  await session.cmd('DELETE', '/actions');
}

programTest(env, 'a first start walks the introduction to the sign-up screen', async ({ launch }) => {
  const { session } = await launch();
  await waitForTexts(session, [introduction.text]);
  for (const title of titles) {
    await press(session, 'Gukomeza →');
    await waitForTexts(session, [title]);
  }
  await press(session, 'Gukomeza →');
  await expectAt(session, '/sample');
  await press(session, 'Nkeneye ubusobanuro butubutse.');
  await press(session, 'Emeza');
  await waitForTexts(session, ['IGISOBANURO', '꒼', '√', 'Rangiza Urugero']);
  await press(session, 'Rangiza Urugero');
  await expectAt(session, '/welcome');
  await press(session, 'Komeza →');
  await waitForTexts(session, ['Fungura konti']);
  assert.equal(await pathname(session), '/signup');
  assert.deepEqual(await readStorage(session), {});
});

programTest(env, 'a drag to the right goes back; "Harenge" opens sign-in', async ({ launch }) => {
  const { session } = await launch();
  await waitForTexts(session, [introduction.text]);
  await press(session, 'Gukomeza →');
  await expectAt(session, '/indamukanyo');
  await press(session, 'Gukomeza →');
  await expectAt(session, '/amasano');
  await drag(session, 150);
  await expectAt(session, '/indamukanyo');
  await press(session, 'Harenge');
  await waitForTexts(session, ['Kwinjira']);
  assert.equal(await pathname(session), '/');
});
