// The introduction in Chromium, as a learner without a stored token meets it:
// the first page, the six topic screens, the sample question and the closing
// page up to sign-up; swipes with the mouse; "Harenge" to sign-in.
import assert from 'node:assert/strict';
import { pageTest, readStorage, useChromium } from '../lib/chromium.js';
import { introduction } from '../lib/screens.js';

const env = useChromium();

const topics = [
  { path: '/indamukanyo', title: 'INDAMUKANYO' },
  { path: '/amasano', title: 'AMASANO' },
  { path: '/ntibavuga', title: 'NTIBAVUGA - BAVUGA', subtitle: 'Tunoze Ikinyarwanda' },
  { path: '/ikeshamvugo', title: 'IKESHAMVUGO' },
  { path: '/inshoberamahanga', title: 'INSHOBERAMAHANGA', subtitle: 'INSHAMARENGA' },
  { path: '/ibisakuzo', title: 'IBISAKUZO' },
];

// Screens below the top one stay in the page, hidden; only the shown one counts.
const shown = (locator) => locator.filter({ visible: true });
const text = (page, value) => shown(page.getByText(value, { exact: true }));
const path = (page) => new URL(page.url()).pathname;

async function expectAt(page, pathname) {
  await page.waitForURL((url) => url.pathname === pathname);
}

async function expectTopic(page, { path: pathname, title, subtitle }) {
  await expectAt(page, pathname);
  // Over the header and again in the body.
  await text(page, title).nth(1).waitFor();
  assert.equal(await text(page, title).count(), 2, `${title} is shown twice`);
  for (const other of ['Tunoze Ikinyarwanda', 'INSHAMARENGA']) {
    assert.equal(await text(page, other).count(), other === subtitle ? 1 : 0, `subtitle ${other} on ${pathname}`);
  }
}

async function startIntroduction(page) {
  await page.at('/index.html');
  await text(page, introduction.next).click();
  await expectTopic(page, topics[0]);
}

// A horizontal mouse drag across the middle of the page.
async function drag(page, dx) {
  const x = 400;
  const y = 300;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y, { steps: 5 });
  await page.mouse.move(x + dx, y, { steps: 5 });
  await page.mouse.up();
}

pageTest(env, 'a first start walks the topics and the sample to the sign-up screen', async ({ open }) => {
  const page = await open();
  await startIntroduction(page);
  for (const next of topics.slice(1)) {
    await text(page, 'Gukomeza →').click();
    await expectTopic(page, next);
  }
  await text(page, 'Gukomeza →').click();
  await expectAt(page, '/sample');

  const emeza = text(page, 'Emeza');
  await emeza.click();
  assert.equal(await text(page, 'Rangiza Urugero').count(), 0, '"Emeza" with nothing chosen did something');
  await text(page, 'Nkeneye ubusobanuro bwinshi.').click();
  await emeza.click();
  await text(page, 'IGISOBANURO').waitFor();
  assert.equal(await text(page, '꒼').count(), 1);
  assert.equal(await text(page, '√').count(), 1);
  await text(page, 'Rangiza Urugero').click();

  await expectAt(page, '/welcome');
  await text(page, "Urugero rw'ibibazo rwarangiye neza.").waitFor();
  await text(page, 'Komeza →').click();
  await text(page, 'Fungura konti').waitFor();
  assert.equal(path(page), '/signup');
  assert.deepEqual(await readStorage(page), {}, 'the introduction stored something');
});

pageTest(env, 'a drag to the right goes back, to the left goes on, a short one does nothing', async ({ open }) => {
  const page = await open();
  await startIntroduction(page);
  await text(page, 'Gukomeza →').click();
  await expectTopic(page, topics[1]);

  await drag(page, 40);
  await drag(page, -40);
  await page.waitForTimeout(300);
  assert.equal(path(page), '/amasano');

  await drag(page, 150);
  await expectTopic(page, topics[0]);
  await drag(page, 150);
  await expectAt(page, '/');
  await text(page, introduction.next).waitFor();

  await text(page, introduction.next).click();
  await expectTopic(page, topics[0]);
  await drag(page, -150);
  await expectTopic(page, topics[1]);
});

pageTest(env, '"Harenge" opens the sign-in screen', async ({ open }) => {
  const page = await open();
  await startIntroduction(page);
  await text(page, 'Gukomeza →').click();
  await expectTopic(page, topics[1]);
  await text(page, 'Harenge').click();
  await text(page, 'Kwinjira').waitFor();
  assert.equal(path(page), '/');
});
