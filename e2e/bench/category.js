// Benchmark: the category screen "/(quiz)/icyiciro", from the press on the
// home's category to the share on show, for one category of 10, 100 and 400
// questions, against a bare fetch of the same requests in the same page; in
// remote mode (argument "remote") only the 400 questions, through the proxy.
import { answerHalf, generateContent, questionsOf } from './content.js';
import {
  collect,
  distance,
  measureRun,
  median,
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

const SIZES = REMOTE ? [400] : [10, 100, 400];
const LARGEST = SIZES[SIZES.length - 1];
const SECTION_SIZE = 20;
const TARGET = REMOTE ? 1.1 : 1.2;
const titleOf = (size) => `Ibibazo ${size}`;
const sectionsOf = (size) => Array.from({ length: Math.ceil(size / SECTION_SIZE) }, (_, i) => Math.min(SECTION_SIZE, size - i * SECTION_SIZE));

// The share that the screen must show: correct answers of all questions, all lookups succeeding.
const expectedShare = (correct, size) => `${((correct / size) * 100).toFixed(2)}%`;

async function main() {
  const content = generateContent(SIZES.map((size) => ({ title: titleOf(size), sections: sectionsOf(size) })));
  const env = await startBench(content);
  const results = [];
  try {
    for (const [index, size] of SIZES.entries()) {
      const categoryId = index + 1;
      const { answered, correct } = await answerHalf(env.service, env.learner, questionsOf(content, categoryId));
      const expected = `${expectedShare(correct, size)}, answered ${answered}, remaining ${size - answered}`;
      const options = {
        readyText: titleOf(size),
        screen: {
          target: titleOf(size),
          selectors: ['[data-testid="category-share"]'],
          listPart: `/api/content/quiz/${categoryId}?`,
          check: async (page) => {
            const share = (await page.locator('[data-testid="category-share"]').first().textContent())?.trim();
            const counts = (await page.evaluate(() => document.body.innerText)).match(/Ibyakozwe\s*(\d+)\s*Ibisigaye\s*(\d+)/);
            const shown = `${share}, answered ${counts?.[1]}, remaining ${counts?.[2]}`;
            return shown === expected ? null : `shows ${shown}, not ${expected}`;
          },
        },
        floor: { listPath: `/api/content/quiz/${categoryId}?select=id%2Ctitle%2Cquiz_groups.questions%2Cquiz_groups.name`, groupsOf: 'quiz_groups' },
      };
      await measureRun(env, options); // warm-up, not counted
      const runs = [];
      for (let run = 0; run < RUNS; run += 1) runs.push(await measureRun(env, options, run % 2 === 1));
      results.push({ size, runs });
    }
  } finally {
    await stopBench(env);
  }
  report(results);
}

function report(results) {
  console.log(
    `category screen "/(quiz)/icyiciro", press on the home to share shown, the service ${distance()}; ` +
      `${RUNS} runs each, median [min-max]`,
  );
  for (const { size, runs } of results) console.log(`  ${size} questions: ${rightness(runs)}`);
  for (const mode of ['cold', 'warm']) {
    console.log(
      mode === 'cold'
        ? '  cold: caches emptied before the screen and before the floor (every lookup needs its preflight)'
        : '  warm: preflight answers cached (a second visit)',
    );
    console.log(`    ${pad('questions', 11)}${pad('screen ms', 20)}${pad('floor ms', 20)}screen / floor`);
    for (const { size, runs } of results) {
      const { screen, floor, ratio } = collect(runs, mode);
      console.log(`    ${pad(size, 11)}${pad(spread(screen), 20)}${pad(spread(floor), 20)}${spread(ratio, 2)}`);
    }
    const at = (size) => results.find((r) => r.size === size);
    const [small, large] = [at(SIZES[1]), at(LARGEST)];
    if (!large) continue;
    if (small && small !== large) {
      const perQuestion = (key) => (median(collect(large.runs, mode)[key]) - median(collect(small.runs, mode)[key])) / (LARGEST - SIZES[1]);
      console.log(
        `    growth from ${SIZES[1]} to ${LARGEST} questions: screen ${perQuestion('screen').toFixed(2)} ms, floor ${perQuestion('floor').toFixed(2)} ms per question`,
      );
    }
    console.log(`    target: at most ${TARGET} at ${LARGEST} questions: ${verdict(large.runs, mode, TARGET)}`);
    console.log(`    where the time goes at ${LARGEST} questions (medians, ms):`);
    printBreakdown(large.runs, mode, '      ');
  }
}

main().catch((error) => {
  console.log(`category screen benchmark did not run: ${error.message}`);
  process.exitCode = 1;
});
