// The scores overview in Chromium with the service far away: the stand-in
// behind a proxy that holds every request 50 ms, 30 sections of 20 questions
// (600 lookups, far more than the browser sends at once to one host), every
// ring the service's.
import assert from 'node:assert/strict';
import { after } from 'node:test';
import { answerHalfForScores, generateContent, writeContentFile } from '../bench/content.js';
import { pageTest, useChromium } from '../lib/chromium.js';
import { signUp } from '../lib/learner.js';
import { cardsShown, settledCards } from '../lib/scores.js';

const DELAY_MS = 50;
const categories = Array.from({ length: 6 }, (_, c) => ({ title: `Icyiciro ${c + 1}`, sections: Array(5).fill(20) }));
const content = generateContent(categories);
const contentFile = writeContentFile(content);
after(() => contentFile.remove());

const env = useChromium({ content: contentFile.file, delayMs: DELAY_MS });

pageTest(env, `600 lookups through a service ${DELAY_MS} ms away: every ring is the service's`, async ({ open, service }) => {
  const learner = await signUp(service);
  const expected = cardsShown(await answerHalfForScores(service, learner, content, categories));
  const page = await open({ storage: { accessToken: learner.token, userId: String(learner.id) } });
  await page.at('/index.html');
  await page.getByText(categories[0].title, { exact: true }).filter({ visible: true }).first().waitFor();
  await page.getByText('Amanota', { exact: true }).filter({ visible: true }).click();
  // Some ten seconds: six lookups at a time, each after its own preflight.
  await page.locator('[data-testid^="score-card-"]').first().waitFor({ timeout: 30000 });
  assert.deepEqual(await settledCards(page, expected), expected);
});
