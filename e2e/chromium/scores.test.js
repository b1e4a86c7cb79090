// The scores tab in Chromium against the stand-in service: answers recorded
// through the service show as the categories' completed sections and rings,
// and a card or a chip opens that category's scores.
import assert from 'node:assert/strict';
import { pageTest, useChromium } from '../lib/chromium.js';
import { signUp } from '../lib/learner.js';
import { answerForScores, cardsShown, settledCards } from '../lib/scores.js';
import { home, scores } from '../lib/screens.js';

const env = useChromium();

// The row that holds "Byose" and the category chips (the home's cells stay in the page too).
const chipRow = (page) => page.getByText(scores.all, { exact: true }).locator('xpath=../..');

async function openScores(open, service) {
  const learner = await signUp(service, { fullName: 'Uwase Aline' });
  const expected = await answerForScores(service, learner);
  const page = await open({ storage: { accessToken: learner.token } });
  await page.at('/index.html');
  // The home stores userId before it shows the name.
  await page.getByText(learner.fullName, { exact: true }).filter({ visible: true }).waitFor();
  await page.getByText('Amanota', { exact: true }).filter({ visible: true }).click();
  await page.locator('[data-testid^="score-card-"]').first().waitFor();
  return { page, learner, ...expected };
}

const expectCards = async (page, expected) => assert.deepEqual(await settledCards(page, expected), expected);

async function expectScoresAddress(page, id, url) {
  await page.waitForURL((u) => /^(\/\(tabs\)\/\(amanota\))?\/igice$/.test(decodeURIComponent(u.pathname)), {
    waitUntil: 'commit',
  });
  const params = new URL(page.url()).searchParams;
  assert.equal(params.get('id'), String(id));
  assert.equal(params.get('url'), url);
}

pageTest(env, 'the overview shows each category with its completed sections and ring', async ({ open, service }) => {
  const { page, cards, answered } = await openScores(open, service);
  assert.ok(cards.filter((c) => answered.includes(c.id)).every((c) => c.share > 0), 'the answered categories score');
  await expectCards(page, cardsShown(cards));
  const chips = await chipRow(page).evaluate((row) => row.innerText.split('\n').filter((t) => t.trim() !== ''));
  assert.deepEqual(chips, [scores.all, ...cards.map((c) => c.title)]);
  assert.ok(!page.consoleLines.some((l) => l.includes('Error fetching quiz data')), page.consoleLines.join('\n'));
});

pageTest(env, "a card opens its category's sections with id and icon address; a chip without an icon leaves out url", async ({ open, service }) => {
  const { page, cards, answered } = await openScores(open, service);
  const card = cards.find((c) => c.id === answered[0]);
  await page.getByTestId(`score-card-${card.id}`).click();
  await expectScoresAddress(page, card.id, card.iconUrl);
  for (const name of card.sections) {
    await page.getByText(name, { exact: true }).filter({ visible: true }).waitFor();
  }

  await page.goBack();
  const plain = cards.find((c) => c.iconUrl === null);
  await chipRow(page).getByText(plain.title, { exact: true }).click();
  await expectScoresAddress(page, plain.id, null);
});

pageTest(env, 'a failing section list leaves "Byose" alone, without cards', async ({ open, service }) => {
  const learner = await signUp(service);
  const page = await open({ storage: { accessToken: learner.token } });
  await page.route('**/api/content/quiz_group/**', (route) => route.fulfill({ status: 500, body: '{"message":"down"}' }));
  await page.at('/index.html');
  await page.getByText(home.greeting, { exact: true }).filter({ visible: true }).waitFor();
  await page.getByText('Amanota', { exact: true }).filter({ visible: true }).click();
  await page.getByText(scores.all, { exact: true }).waitFor();
  assert.equal(await page.locator('[data-testid^="score-card-"]').count(), 0);
  assert.ok(page.consoleLines.some((l) => l.startsWith('error: Error fetching quiz data:')), page.consoleLines.join('\n'));
});
