// Benchmark: the scores overview (tab "Amanota"), from the press on the tab to
// every category's card on show, for 30 sections of 20 questions, against a
// bare fetch of the same requests in the same page; in remote mode (argument
// "remote") through the proxy.
import { cardsShown, settledCards } from '../lib/scores.js';
import { answerHalfForScores, generateContent } from './content.js';
import {
  collect,
  distance,
  measureRun,
  pad,
  printBreakdown,
  REMOTE,
  rightness,
  RUNS,
  spread,
  startBench,
  stopBench,
  verdict,
} from './harness.js';

const CATEGORIES = 6;
const SECTIONS_PER_CATEGORY = 5;
const QUESTIONS_PER_SECTION = 20;
const TARGET = REMOTE ? 1.1 : 1.2;
const LIST_PATH = '/api/content/quiz_group/?select=id,name,quiz.id,quiz.title,quiz.Icon,questions,questions.options&limit=30';

async function main() {
  const categories = Array.from({ length: CATEGORIES }, (_, c) => ({
    title: `Icyiciro ${c + 1}`,
    sections: Array(SECTIONS_PER_CATEGORY).fill(QUESTIONS_PER_SECTION),
  }));
  const content = generateContent(categories);
  const env = await startBench(content);
  let runs;
  try {
    const expected = cardsShown(await answerHalfForScores(env.service, env.learner, content, categories));
    const options = {
      readyText: categories[0].title,
      screen: {
        target: 'Amanota',
        selectors: categories.map((_, c) => `[data-testid="score-card-${c + 1}"]`),
        listPart: '/api/content/quiz_group/?',
        check: async (page) => {
          const shown = JSON.stringify(await settledCards(page, expected));
          return shown === JSON.stringify(expected) ? null : `shows ${shown}, not ${JSON.stringify(expected)}`;
        },
      },
      floor: { listPath: LIST_PATH, groupsOf: 'items' },
    };
    await measureRun(env, options); // warm-up, not counted
    runs = [];
    for (let run = 0; run < RUNS; run += 1) runs.push(await measureRun(env, options, run % 2 === 1));
  } finally {
    await stopBench(env);
  }
  const total = CATEGORIES * SECTIONS_PER_CATEGORY;
  console.log(
    `scores overview "/(tabs)/(amanota)", press on the tab to every card shown, the service ${distance()}; ` +
      `${total} sections of ${QUESTIONS_PER_SECTION} questions (${total * QUESTIONS_PER_SECTION} lookups); ${RUNS} runs, median [min-max]`,
  );
  console.log(`  ${rightness(runs)}`);
  console.log(`    ${pad('', 8)}${pad('screen ms', 20)}${pad('floor ms', 20)}screen / floor`);
  for (const mode of ['cold', 'warm']) {
    const { screen, floor, ratio } = collect(runs, mode);
    console.log(`    ${pad(mode, 8)}${pad(spread(screen), 20)}${pad(spread(floor), 20)}${spread(ratio, 2)}`);
  }
  for (const mode of ['cold', 'warm']) {
    console.log(`  ${mode}: target at most ${TARGET}: ${verdict(runs, mode, TARGET)}; where the time goes (medians, ms):`);
    printBreakdown(runs, mode);
  }
  console.log('  cold: caches emptied before the screen and before the floor; warm: preflight answers cached');
}

main().catch((error) => {
  console.log(`scores overview benchmark did not run: ${error.message}`);
  process.exitCode = 1;
});
