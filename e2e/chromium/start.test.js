// The start route in Chromium: every page load ends on the introduction
// (no token) or the signed-in home (a token), and the screen of the page
// address is replaced, not kept below it.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import { pageTest, readStorage, useChromium } from '../lib/chromium.js';
import { signUp } from '../lib/learner.js';
import { home, introduction, notFound, signIn } from '../lib/screens.js';

const env = useChromium();

async function expectNotFoundGone(page) {
  assert.equal(await page.getByText(notFound.title).count(), 0, 'the not-found screen is kept in the stack');
  // "back" never returns to the replaced screen.
  await page.evaluate(() => history.back());
  await page.waitForTimeout(300);
  assert.equal(await page.getByText(notFound.title).count(), 0, 'back returned to the not-found screen');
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

describe('start without a token', () => {
  for (const address of ['/index.html', '/', '/no-such-screen']) {
    for (const [label, storage] of [
      ['nothing stored', {}],
      ['an empty token', { accessToken: '' }],
    ]) {
      pageTest(env, `${address} with ${label} ends on the introduction`, async ({ open }) => {
        const page = await open({ storage });
        await page.at(address);
        await expectIntroduction(page);
        await expectNotFoundGone(page);
        assert.equal(await page.title(), '');
      });
    }
  }
});

describe('start with a token', () => {
  for (const address of ['/index.html', '/', '/no-such-screen']) {
    pageTest(env, `${address} with a valid token ends on the home`, async ({ open, service }) => {
      const learner = await signUp(service);
      const page = await open({ storage: { accessToken: learner.token } });
      await page.at(address);
      await expectHome(page, learner);
      await expectNotFoundGone(page);
    });
  }

  pageTest(env, 'a token the service refuses opens the home, then sign-in', async ({ open }) => {
    const page = await open({ storage: { accessToken: 'f'.repeat(64) } });
    await page.at('/index.html');
    await page.getByText(signIn.primary, { exact: true }).waitFor();
    assert.equal(new URL(page.url()).pathname, '/');
    assert.equal(await page.getByText(introduction.text).count(), 0);
  });
});
