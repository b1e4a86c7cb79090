// Benchmark, remote mode only (the service behind the proxy): the category screen
// opened from the home a second after the scores overview (600 lookups) was
// opened and left, against the same category opened alone, in the same run; and
// the overview against a service that stops answering its lookups, from the
// press to the overview drawn, against the 10 s time-out; the category opened while
// the overview's lookups get no answer, against the time-out; and the overview
// 150 ms away with one lookup lost, against the same overview with none lost.
import { cardsShown, settledCards } from '../lib/scores.js';
import { answerHalf, answerHalfForScores, generateContent, questionsOf } from './content.js';
import { median, openHome, pad, REMOTE, REMOTE_DELAY_MS, RUNS, spread, startBench, stopBench, timeScreen } from './harness.js';

const TARGET = 1.2;
const LOSS_TARGET = 1.1;
const LOSS_DELAY_MS = 150;
const TIME_OUT_MS = 10000;
const OVERVIEW = Array.from({ length: 6 }, (_, c) => ({ title: `Icyiciro ${c + 1}`, sections: Array(5).fill(20) }));
// Listed after the overview's 30 sections, so the overview does not look it up.
const CATEGORY = { title: 'Ibibazo 100', sections: Array(5).fill(20) };
const CATEGORY_ID = OVERVIEW.length + 1;
const LEFT_AFTER_MS = 1000;

const category = (expected) => ({
  target: CATEGORY.title,
  selectors: ['[data-testid="category-share"]'],
  listPart: `/api/content/quiz/${CATEGORY_ID}?`,
  cold: true,
  expected,
});
const cards = OVERVIEW.map((_, c) => `[data-testid="score-card-${c + 1}"]`);

// The category's share as shown, or what it showed instead.
async function checkShare(page, expected) {
  const share = (await page.locator('[data-testid="category-share"]').filter({ visible: true }).first().textContent())?.trim();
  return share === expected ? null : `shows ${share}, not ${expected}`;
}

async function timeCategory(env, expected, afterOverview) {
  const session = await openHome(env, CATEGORY.title);
  try {
    if (afterOverview) {
      await session.page.getByText('Amanota', { exact: true }).filter({ visible: true }).click();
      await session.page.waitForTimeout(LEFT_AFTER_MS);
      await session.page.getByText('Ahabanza', { exact: true }).filter({ visible: true }).click();
      await session.page.getByText(CATEGORY.title, { exact: true }).filter({ visible: true }).first().waitFor();
    }
    const timing = await timeScreen(session, category(expected));
    return { ...timing, check: await checkShare(session.page, expected) };
  } finally {
    await session.close();
  }
}

const isLookup = (req) => req.method !== 'OPTIONS' && req.url.startsWith('/api/content/response');

// The category opened from the home a second after the overview was opened and left,
// while every lookup goes unanswered: from its press to its screen drawn.
async function timeCategoryInStall(env) {
  const session = await openHome(env, CATEGORY.title);
  env.proxy.stalls = isLookup;
  try {
    await session.page.getByText('Amanota', { exact: true }).filter({ visible: true }).click();
    await session.page.waitForTimeout(LEFT_AFTER_MS);
    await session.page.getByText('Ahabanza', { exact: true }).filter({ visible: true }).click();
    await session.page.getByText(CATEGORY.title, { exact: true }).filter({ visible: true }).first().waitFor();
    return (await timeScreen(session, category())).ms;
  } finally {
    env.proxy.stalls = null;
    await session.close();
  }
}

// The overview `LOSS_DELAY_MS` away, with the lookup `lose` (a test of a request) lost or
// none: from the press to the overview drawn, and whether its rings are `expected`.
async function timeOverviewLosing(env, expected, lose) {
  const session = await openHome(env, CATEGORY.title);
  env.proxy.delayMs = LOSS_DELAY_MS;
  env.proxy.losesOne = lose;
  env.proxy.lost = [];
  try {
    const { ms } = await timeScreen(session, { target: 'Amanota', selectors: cards, listPart: '/api/content/quiz_group/?', cold: true, timeoutMs: 90000 });
    const shown = JSON.stringify(await settledCards(session.page, expected));
    const lost = lose ? env.proxy.lost.length : 1;
    const check = lost !== 1 ? `${env.proxy.lost.length} lookups lost` : shown === JSON.stringify(expected) ? null : `shows ${shown}`;
    return { ms, check };
  } finally {
    env.proxy.delayMs = REMOTE_DELAY_MS;
    env.proxy.losesOne = null;
    await session.close();
  }
}

async function timeStalledOverview(env) {
  const session = await openHome(env, CATEGORY.title);
  env.proxy.stalls = (req) => req.method !== 'OPTIONS' && req.url.startsWith('/api/content/response');
  try {
    return await timeScreen(session, { target: 'Amanota', selectors: cards, listPart: '/api/content/quiz_group/?', cold: true });
  } finally {
    env.proxy.stalls = null;
    await session.close();
  }
}

async function main() {
  if (!REMOTE) {
    console.log('moving-on benchmark: remote mode only, skipped');
    return;
  }
  const content = generateContent([...OVERVIEW, CATEGORY]);
  const env = await startBench(content);
  const runs = [];
  const stalled = [];
  const inStall = [];
  const losing = [];
  try {
    const overviewCards = await answerHalfForScores(env.service, env.learner, content, OVERVIEW);
    // The first question of the third category is answered right: without its lookup that
    // ring shows one right answer fewer, and every other ring stays the service's.
    // (answerHalf answers every fourth question right, the first among them).
    const third = questionsOf(content, 3);
    const lose = (req) => req.method === 'GET' && decodeURIComponent(req.url).includes(`"question_id":${third[0].id},`);
    const rightLessOne = third.filter((_, i) => i % 4 === 0).length - 1;
    const whole = cardsShown(overviewCards);
    const lessOne = cardsShown(
      overviewCards.map((card) => (card.id === 3 ? { ...card, share: Math.round((rightLessOne * 100) / third.length) } : card)),
    );
    const questions = questionsOf(content, CATEGORY_ID);
    const { correct } = await answerHalf(env.service, env.learner, questions);
    const expected = `${((correct / questions.length) * 100).toFixed(2)}%`;
    await timeCategory(env, expected, false); // warm-up, not counted
    for (let run = 0; run < RUNS; run += 1) {
      // Half of the runs time the category after the overview first.
      const order = run % 2 === 0 ? [false, true] : [true, false];
      const timed = {};
      for (const afterOverview of order) timed[afterOverview ? 'after' : 'alone'] = await timeCategory(env, expected, afterOverview);
      runs.push(timed);
      stalled.push((await timeStalledOverview(env)).ms);
      inStall.push(await timeCategoryInStall(env));
      const pair = {};
      for (const lost of run % 2 === 0 ? [false, true] : [true, false]) {
        pair[lost ? 'lost' : 'whole'] = await timeOverviewLosing(env, lost ? lessOne : whole, lost ? lose : null);
      }
      losing.push(pair);
    }
  } finally {
    await stopBench(env);
  }
  report(runs, stalled);
  reportWeakLink(inStall, losing);
}

function reportWeakLink(inStall, losing) {
  const againstTimeOut = inStall.map((ms) => ms / TIME_OUT_MS);
  const stallMet = median(againstTimeOut) <= TARGET;
  console.log(
    `  category opened ${LEFT_AFTER_MS} ms after leaving the overview, every lookup unanswered, press to screen drawn: ` +
      `${spread(inStall)} ms (${spread(againstTimeOut, 2)} of the time-out); target: at most ${TARGET}: ` +
      `${stallMet ? 'met' : 'MISSED'} (${median(againstTimeOut).toFixed(2)})`,
  );
  const ratio = losing.map((pair) => pair.lost.ms / pair.whole.ms);
  const wrong = losing.flatMap((pair) => [pair.whole.check, pair.lost.check]).filter(Boolean);
  console.log(`scores overview (600 lookups) through a proxy holding each request ${LOSS_DELAY_MS} ms, one lookup lost; ${losing.length} runs, median [min-max], caches emptied`);
  console.log(
    `  ${wrong.length === 0 ? `every ring right but the lost question's in all ${losing.length * 2} overviews` : `WRONG rings: ${wrong[0]}`}`,
  );
  console.log(`    ${pad('none lost ms', 20)}${pad('one lost ms', 20)}lost / none`);
  console.log(`    ${pad(spread(losing.map((p) => p.whole.ms)), 20)}${pad(spread(losing.map((p) => p.lost.ms)), 20)}${spread(ratio, 2)}`);
  const met = median(ratio) <= LOSS_TARGET && wrong.length === 0;
  console.log(`  target: at most ${LOSS_TARGET}: ${met ? 'met' : 'MISSED'} (${median(ratio).toFixed(2)})`);
}

function report(runs, stalled) {
  const alone = runs.map((r) => r.alone.ms);
  const after = runs.map((r) => r.after.ms);
  const ratio = runs.map((r) => r.after.ms / r.alone.ms);
  const wrong = runs.flatMap((r) => [r.alone.check, r.after.check]).filter(Boolean);
  console.log(
    `category screen (${CATEGORY.sections.length * 20} questions) opened ${LEFT_AFTER_MS} ms after leaving a loading scores overview ` +
      `(600 lookups), the service through a proxy holding each request ${REMOTE_DELAY_MS} ms; ${runs.length} runs, median [min-max], caches emptied`,
  );
  console.log(`  ${wrong.length === 0 ? `every share right in all ${runs.length * 2} screens` : `WRONG shares: ${wrong[0]}`}`);
  console.log(`    ${pad('alone ms', 20)}${pad('after overview ms', 20)}after / alone`);
  console.log(`    ${pad(spread(alone), 20)}${pad(spread(after), 20)}${spread(ratio, 2)}`);
  const met = median(ratio) <= TARGET && wrong.length === 0;
  console.log(`  target: at most ${TARGET}: ${met ? 'met' : 'MISSED'} (${median(ratio).toFixed(2)})`);
  console.log(
    `  scores overview with the lookups unanswered, press to overview drawn: ${spread(stalled)} ms ` +
      `(time-out ${TIME_OUT_MS} ms; ${spread(stalled.map((ms) => ms / TIME_OUT_MS), 2)} of it)`,
  );
}

main().catch((error) => {
  console.log(`moving-on benchmark did not run: ${error.message}`);
  process.exitCode = 1;
});
