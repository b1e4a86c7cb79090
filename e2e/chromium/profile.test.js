// The profile tab in Chromium against the stand-in service: the learner's
// name, number and initials, a rename kept by the service, the share's notice
// and log-out, after which nothing of the learner stays in the page or comes back.
import assert from 'node:assert/strict';
import { closeNotice, pageTest, readStorage, useChromium } from '../lib/chromium.js';
import { expectLearnerGone, PAGE_HOLDS, signUp } from '../lib/learner.js';
import { shareUrl } from '../lib/paths.js';
import { profile, signIn } from '../lib/screens.js';

const env = useChromium();

const shown = (locator) => locator.filter({ visible: true });

async function openProfile(open, service, context) {
  const learner = await signUp(service, { fullName: 'uwase aline' });
  const page = await open({ storage: { accessToken: learner.token }, context });
  const updates = [];
  page.on('request', (req) => {
    if (new URL(req.url()).pathname === '/api/user/update') updates.push(req.postData());
  });
  await page.at('/index.html');
  // The home stores userId before it shows the name.
  await shown(page.getByText(learner.fullName, { exact: true })).waitFor();
  await shown(page.getByText('Umwirondoro', { exact: true })).click();
  await page.getByTestId('profile-initials').filter({ hasText: /^UA$/ }).waitFor();
  return { page, learner, updates };
}

const serviceName = async (service, learner) =>
  (await (await fetch(`${service.url}/api/user/profile`, { headers: { Authorization: `Bearer ${learner.token}` } })).json())
    .data.full_name;

pageTest(env, 'the profile shows the name, the number and the initials; a rename is kept by the service', async ({ open, service }) => {
  const { page, learner, updates } = await openProfile(open, service);
  assert.equal(await shown(page.getByText(learner.mobile, { exact: true })).count(), 1);
  assert.equal(await page.getByPlaceholder('Nimero ya Telefone').inputValue(), learner.mobile);

  await page.getByPlaceholder(profile.nameField).fill('Mukamana');
  await page.getByText(profile.confirm, { exact: true }).click();
  await closeNotice(page, 'Byakunze', 'Profile updated successfully.');
  assert.deepEqual(updates, [JSON.stringify({ full_name: 'Mukamana', mobile: learner.mobile })]);
  assert.equal(await page.getByTestId('profile-initials').innerText(), 'M');
  assert.equal(await serviceName(service, learner), 'Mukamana');

  await page.getByPlaceholder(profile.nameField).fill('');
  await page.getByText(profile.confirm, { exact: true }).click();
  await closeNotice(page, 'Error', 'All fields are required.');
  assert.equal(updates.length, 1, 'an empty name is not sent');
});

pageTest(env, 'share without a platform share copies the address; log-out empties the storage and opens sign-in', async ({ open, service }) => {
  const { page } = await openProfile(open, service, { permissions: ['clipboard-read', 'clipboard-write'] });
  assert.equal(await page.evaluate(() => typeof navigator.share), 'undefined');
  await page.getByText(profile.share, { exact: true }).click();
  await closeNotice(page, 'Sangiza Inshuti', `Link copied: ${shareUrl}`);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shareUrl);

  await page.getByText(profile.logOut, { exact: true }).click();
  await shown(page.getByText(signIn.primary, { exact: true })).waitFor();
  assert.deepEqual(await readStorage(page), {});
});

pageTest(env, 'after log-out nothing of the learner stays in the page, nor comes back by going back', async ({ open, service }) => {
  const { page, learner } = await openProfile(open, service);
  assert.equal(await shown(page.getByText(learner.mobile, { exact: true })).count(), 1);
  const withOldToken = [];
  page.on('request', (req) => {
    if (req.headers().authorization === `Bearer ${learner.token}`) withOldToken.push(req.url());
  });
  await page.getByText(profile.logOut, { exact: true }).click();
  await shown(page.getByText(signIn.primary, { exact: true })).waitFor();
  const holds = () => page.evaluate(PAGE_HOLDS);
  await expectLearnerGone(holds, learner, 'signed out');
  await page.evaluate(() => history.back());
  // whatever going back opens settles within a few seconds
  await expectLearnerGone(holds, learner, 'gone back', 3000);
  assert.deepEqual(withOldToken, [], 'requests with the old token after log-out');
});
