// The scores overview in Chromium with the service far away: the stand-in
// behind a proxy that holds every request 50 ms, 30 sections of 20 questions
// (600 lookups, far more than the browser sends at once to one host), every
// ring the service's; and the same service when it stops answering the lookups.
import assert from 'node:assert/strict';
import { after } from 'node:test';
import { answerHalf, answerHalfForScores, generateContent, questionsOf, writeContentFile } from '../bench/content.js';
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

pageTest(env, 'a service that stops answering the lookups: the overview ends within its time-out, then a category loads at once', async ({ open, service }) => {
  const learner = await signUp(service);
  const questions = questionsOf(content, 1);
  const { correct } = await answerHalf(service, learner, questions);
  const page = await open({ storage: { accessToken: learner.token, userId: String(learner.id) } });
  await page.at('/index.html');
  const cell = page.getByText(categories[0].title, { exact: true }).filter({ visible: true }).first();
  await cell.waitFor();
  // The lookups themselves get no answer; their preflights do. (Chromium keeps a connection
  // whose preflight never ends after the XHR timed out, so held preflights would leave
  // nothing to send the category on.)
  env.proxy.stalls = (req) => req.method !== 'OPTIONS' && req.url.startsWith('/api/content/response');
  try {
    const pressed = Date.now();
    await page.getByText('Amanota', { exact: true }).filter({ visible: true }).click();
    // Six lookups wait out the 10 s time-out; the 594 behind them fail with it at once.
    await page.locator('[data-testid^="score-card-"]').first().waitFor({ timeout: 15000 });
    const unanswered = cardsShown(categories.map(({ title, sections }, c) => ({ id: c + 1, title, iconUrl: null, fraction: `0/${sections.length}`, share: 0 })));
    assert.deepEqual(await settledCards(page, unanswered), unanswered);
    assert.ok(Date.now() - pressed < 15000, `the overview took ${Date.now() - pressed} ms`);
  } finally {
    env.proxy.stalls = null;
  }
  await page.getByText('Ahabanza', { exact: true }).filter({ visible: true }).click();
  await cell.click();
  // 100 lookups answered 50 ms away: a few seconds, with nothing left over from the overview.
  const share = `${((correct / questions.length) * 100).toFixed(2)}%`;
  await page.waitForFunction(
    (text) =>
      [...document.querySelectorAll('[data-testid="category-share"]')].some(
        (e) => e.getClientRects().length > 0 && e.textContent === text,
      ),
    share,
    { timeout: 6000 },
  );
});

// Whether `req` is the response lookup of question `id`.
const isLookupOf = (id) => (req) =>
  req.method === 'GET' && decodeURIComponent(req.url).includes(`"question_id":${id},`);
const isLookup = (req) => req.method !== 'OPTIONS' && req.url.startsWith('/api/content/response');

pageTest(env, 'one lookup lost on the way, 150 ms away: it costs only its own question', async ({ open, service }) => {
  const learner = await signUp(service);
  const cards = await answerHalfForScores(service, learner, content, categories);
  // The first question of the third category was answered right: without its lookup that
  // category's ring shows one right answer fewer.
  const [lostQuestion] = questionsOf(content, 3);
  const expected = cardsShown(
    cards.map((card) => (card.id === 3 ? { ...card, share: Math.round(((card.share - 1) * 100) / 100) } : card)),
  );
  const page = await open({ storage: { accessToken: learner.token, userId: String(learner.id) } });
  await page.at('/index.html');
  await page.getByText(categories[0].title, { exact: true }).filter({ visible: true }).first().waitFor();
  env.proxy.delayMs = 150;
  env.proxy.losesOne = isLookupOf(lostQuestion.id);
  try {
    await page.getByText('Amanota', { exact: true }).filter({ visible: true }).click();
    await page.locator('[data-testid^="score-card-"]').first().waitFor({ timeout: 90000 });
    assert.equal(env.proxy.lost.length, 1, 'the lookup was lost');
    assert.deepEqual(await settledCards(page, expected), expected);
  } finally {
    env.proxy.delayMs = DELAY_MS;
    env.proxy.losesOne = null;
    env.proxy.lost = [];
  }
});

pageTest(env, 'lookups unanswered, the overview left while it loads: a category opened then ends within one time-out', async ({ open, service }) => {
  const learner = await signUp(service);
  const questions = questionsOf(content, 2);
  const { correct } = await answerHalf(service, learner, questions);
  const page = await open({ storage: { accessToken: learner.token, userId: String(learner.id) } });
  await page.at('/index.html');
  const cell = page.getByText(categories[1].title, { exact: true }).filter({ visible: true }).first();
  await cell.waitFor();
  const shownShare = (text) =>
    page.waitForFunction(
      (wanted) =>
        [...document.querySelectorAll('[data-testid="category-share"]')].find(
          (e) => e.getClientRects().length > 0 && (wanted === null || e.textContent === wanted),
        ),
      text,
      { timeout: 20000 },
    );
  env.proxy.stalls = isLookup;
  let took;
  try {
    await page.getByText('Amanota', { exact: true }).filter({ visible: true }).click();
    await page.waitForTimeout(1000);
    await page.getByText('Ahabanza', { exact: true }).filter({ visible: true }).click();
    const pressed = Date.now();
    await cell.click();
    await shownShare(null);
    took = Date.now() - pressed;
  } finally {
    env.proxy.stalls = null;
  }
  assert.ok(took < 12000, `the category ended ${took} ms after its press`);
  // The service answers again: a category opened anew shows its true share.
  await page.getByTestId('back-arrow').filter({ visible: true }).click();
  await cell.click();
  const pressed = Date.now();
  await shownShare(`${((correct / questions.length) * 100).toFixed(2)}%`);
  assert.ok(Date.now() - pressed < 8000, `the true share came ${Date.now() - pressed} ms after the press`);
});
