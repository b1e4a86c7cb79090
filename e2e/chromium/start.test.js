// The start route in Chromium: every page load ends on the introduction
// (no token) or the signed-in home (a token), and the screen of the page
// address is replaced, not kept below it.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import { failTokenReads, pageTest, readStorage, useChromium } from '../lib/chromium.js';
import { signUp } from '../lib/learner.js';
import { accountWelcome, home, introduction, notFound, signIn } from '../lib/screens.js';

const env = useChromium();

// The first screen was replaced: it is gone from the page and the start
// added no history entry for "back" to return to.
async function expectFirstScreenReplaced(page, firstScreenText) {
  // Allow for a screen transition before the replaced screen leaves the page.
  await page
    .getByText(firstScreenText, { exact: true })
    .first()
    .waitFor({ state: 'detached', timeout: 3000 })
    .catch(() => assert.fail(`the first screen ("${firstScreenText}") is kept in the stack`));
  const { atLoad, now } = await page.evaluate(() => ({ atLoad: window.__historyAtLoad, now: history.length }));
  assert.equal(now, atLoad, 'the start route pushed instead of replacing');
}

async function openAt(open, address, storage) {
  const page = await open({ storage });
  await page.addInitScript(() => {
    window.__historyAtLoad = history.length;
  });
  await page.at(address);
  return page;
}

async function expectIntroduction(page) {
  await page.getByText(introduction.text).waitFor();
  await page.getByText(introduction.next, { exact: true }).waitFor();
  assert.equal(new URL(page.url()).pathname, '/');
}

async function expectHome(page, learner) {
  await page.getByText(home.greeting).waitFor();
  await page.getByText(learner.fullName, { exact: true }).waitFor();
  await page.getByPlaceholder(home.searchPlaceholder).waitFor();
  assert.equal(new URL(page.url()).pathname, '/');
  // The home tried the token against the service and stored the learner's id.
  assert.equal((await readStorage(page)).userId, String(learner.id));
}

// Start addresses and a text of the screen each one mounts first.
const starts = [
  ['/index.html', notFound.title],
  ['/', signIn.primary],
  ['/welcome', accountWelcome.title],
  ['/no-such-screen', notFound.title],
];

// Without the start route, each address shows the screen it maps to at a
// page load; the tests below expect that screen to be replaced.
describe('the screen of the page address', () => {
  for (const [address, firstScreen] of starts) {
    pageTest(env, `${address} mounts its own screen first`, async ({ open }) => {
      const page = await open();
      await failTokenReads(page);
      await page.at(address);
      await page.getByText(firstScreen, { exact: true }).waitFor();
      assert.equal(new URL(page.url()).pathname, address);
    });
  }
});

describe('start without a token', () => {
  for (const [address, firstScreen] of starts) {
    for (const [label, storage] of [
      ['nothing stored', {}],
      ['an empty token', { accessToken: '' }],
    ]) {
      pageTest(env, `${address} with ${label} ends on the introduction`, async ({ open }) => {
        const page = await openAt(open, address, storage);
        await expectIntroduction(page);
        await expectFirstScreenReplaced(page, firstScreen);
        assert.equal(await page.title(), '');
      });
    }
  }
});

describe('start with a token', () => {
  for (const [address, firstScreen] of starts) {
    pageTest(env, `${address} with a valid token ends on the home`, async ({ open, service }) => {
      const learner = await signUp(service);
      const page = await openAt(open, address, { accessToken: learner.token });
      await expectHome(page, learner);
      await expectFirstScreenReplaced(page, firstScreen);
    });
  }

  pageTest(env, 'a token the service refuses opens the home, then sign-in', async ({ open, service }) => {
    const token = 'f'.repeat(64);
    const refusal = await fetch(`${service.url}/api/auth/me`, { headers: { Authorization: `Bearer ${token}` } });
    const { message } = await refusal.json();
    assert.equal(refusal.status, 401);
    const page = await open({ storage: { accessToken: token } });
    await page.at('/index.html');
    await page.getByText(signIn.primary, { exact: true }).waitFor();
    await page.getByText('Error', { exact: true }).first().waitFor();
    await page.getByText(message, { exact: true }).first().waitFor();
    assert.equal(new URL(page.url()).pathname, '/');
    assert.equal(await page.getByText(introduction.text).count(), 0);
    // The account chain stopped at its first request: no learner id stored.
    assert.equal((await readStorage(page)).userId, undefined);
  });
});
