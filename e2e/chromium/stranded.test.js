// The question screen and the section result in Chromium when the service, 50 ms away,
// refuses their request or never answers it: the learner is told, and the question
// screen keeps its back arrow to the category.
import assert from 'node:assert/strict';
import { closeNotice, pageTest, useChromium } from '../lib/chromium.js';
import { answer, catalogue, correctOption } from '../lib/content.js';
import { signUp } from '../lib/learner.js';
import { playerSectionRequest, resultSectionRequest } from '../lib/player.js';
import { sectionResult } from '../lib/screens.js';

const env = useChromium({ delayMs: 50, refusals: true });
const shown = (locator) => locator.filter({ visible: true });
const LOAD_FAILED = 'An error occurred while fetching quiz data.';

// The home of a new learner, then the first category's screen; its first section.
async function openCategory(open, service) {
  const learner = await signUp(service, { fullName: 'Uwimana Claude' });
  const [category] = await catalogue(service, learner.token);
  const page = await open({ storage: { accessToken: learner.token } });
  await page.at('/index.html');
  await shown(page.getByText(learner.fullName, { exact: true })).waitFor();
  await shown(page.getByText(category.title, { exact: true })).first().click();
  await shown(page.getByTestId('category-share')).waitFor();
  return { page, learner, category, section: category.quiz_groups[0] };
}

for (const [how, hold] of [
  ['refused with 503', (section) => (env.relay.refuses = playerSectionRequest(section))],
  ['never answered', (section) => (env.proxy.stalls = playerSectionRequest(section))],
]) {
  pageTest(env, `the section request ${how}: the notice, then the back arrow opens the category`, async ({ open, service }) => {
    const { page, category, section } = await openCategory(open, service);
    hold(section);
    try {
      await shown(page.getByText(section.name, { exact: true })).click();
      // A stalled request ends with its 10 s time-out.
      await page.getByTestId('notice').waitFor({ timeout: 15000 });
      await closeNotice(page, 'Error', LOAD_FAILED);
    } finally {
      env.relay.refuses = null;
      env.proxy.stalls = null;
    }
    await shown(page.getByText(category.title, { exact: true })).waitFor();
    await shown(page.getByTestId('quiz-back')).click();
    await shown(page.getByTestId('category-share')).waitFor();
    assert.match(page.url(), new RegExp(`/icyiciro\\?id=${category.id}(&|$)`));
    await shown(page.getByText(section.name, { exact: true })).waitFor();
  });
}

pageTest(env, 'the result request held past its time-out: the failure notice, not a score', async ({ open, service }) => {
  const { page, learner, section } = await openCategory(open, service);
  // Every question answered: the player opens the result at once.
  for (const question of section.questions) await answer(service, learner, question, correctOption(question));
  env.proxy.stalls = resultSectionRequest(section);
  try {
    await shown(page.getByText(section.name, { exact: true })).click();
    await shown(page.getByText(sectionResult.retry, { exact: true })).waitFor();
    await page.getByTestId('notice').waitFor({ timeout: 15000 });
    await closeNotice(page, 'Error', 'An error occurred.');
  } finally {
    env.proxy.stalls = null;
  }
});
