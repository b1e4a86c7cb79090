// The start route in the real desktop program: the window opens
// "index.html" at the page origin and ends on the introduction without a
// stored token, or on the signed-in home with one kept in the data folder.
import assert from 'node:assert/strict';
import { pageContent, pageLocation, pageText, programTest, readStorage, useDesktop, waitForStoredOnDisk, waitForTexts, writeStorage } from '../lib/desktop.js';
import { signUp } from '../lib/learner.js';
import { home, introduction, notFound } from '../lib/screens.js';

const env = useDesktop();

programTest(env, 'a first start ends on the introduction at the page origin', async ({ launch }) => {
  const { session } = await launch();
  await waitForTexts(session, [introduction.text, introduction.next]);
  assert.equal(await pageLocation(session), 'lumaso://localhost/');
  assert.equal(await session.title(), '');
  // The not-found screen that "/index.html" mounts first was replaced.
  assert.ok(!(await pageContent(session)).includes(notFound.title), 'the not-found screen is kept in the stack');
  assert.equal(await session.execute('return history.length;'), 1);
  assert.deepEqual(await readStorage(session), {});
});

programTest(env, 'a token kept from the last run opens the signed-in home', async ({ launch, service }) => {
  const learner = await signUp(service);
  const first = await launch();
  await waitForTexts(first.session, [introduction.text]);
  await writeStorage(first.session, { accessToken: learner.token });
  await waitForStoredOnDisk(first, learner.token);
  await first.quit({ removeData: false });

  const { session } = await launch({ dataHome: first.dataHome });
  await waitForTexts(session, [home.greeting, learner.fullName]);
  assert.equal(await pageLocation(session), 'lumaso://localhost/');
  const stored = await readStorage(session);
  assert.equal(stored.accessToken, learner.token);
  assert.equal(stored.userId, String(learner.id));
});

programTest(env, 'a reload at an address without a file ends on the start route', async ({ launch, service }) => {
  const learner = await signUp(service);
  const { session } = await launch();
  await waitForTexts(session, [introduction.text]);
  await writeStorage(session, { accessToken: learner.token });
  await session.navigate('lumaso://localhost/no-such-screen/');
  await waitForTexts(session, [home.greeting, learner.fullName]);
  assert.equal(await pageLocation(session), 'lumaso://localhost/');
  assert.ok(!(await pageText(session)).includes(introduction.text), 'the introduction is still shown');
});
