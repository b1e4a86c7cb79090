// The question player and the section result in Chromium against the stand-in
// service: a whole section from a category to its result and back, the answers on
// the service, a visit left in the middle and resumed, and "Subiramo".
import assert from 'node:assert/strict';
import { pageTest, useChromium } from '../lib/chromium.js';
import { catalogue, correctOption, responses, wrongOption } from '../lib/content.js';
import { signUp } from '../lib/learner.js';
import { expectedQuestion, expectFields, letterOfOption, READ_PLAYER, scoreText } from '../lib/player.js';
import { READ_CATEGORY_SCREEN } from '../lib/progress.js';
import { categorySections, player, sectionResult } from '../lib/screens.js';

const env = useChromium();
const shown = (locator) => locator.filter({ visible: true });

const expectPlayer = (page, expected, what) => expectFields(() => page.evaluate(new Function(READ_PLAYER)), expected, what);
const expectCategory = (page, expected, what) =>
  expectFields(() => page.evaluate(new Function(READ_CATEGORY_SCREEN), categorySections.allDone), expected, what);

async function openHome(open, service) {
  const learner = await signUp(service, { fullName: 'Mugisha Eric' });
  const categories = await catalogue(service, learner.token);
  const page = await open({ storage: { accessToken: learner.token } });
  await page.at('/index.html');
  await shown(page.getByText(learner.fullName, { exact: true })).waitFor();
  return { page, learner, category: categories.find((c) => c.title === 'Indamukanyo') };
}

async function openCategory(page, title) {
  await shown(page.getByText(title, { exact: true })).first().click();
  await shown(page.getByTestId('category-share')).waitFor();
}

// Chooses `option` for the question shown as `number` of `total` and confirms it; the marking shows.
async function answer(page, question, option, number, total) {
  await shown(page.getByTestId(`option-${letterOfOption(question, option)}`)).click();
  await shown(page.getByTestId('quiz-action')).click();
  await expectPlayer(page, expectedQuestion(question, number, total, option, true), `question ${number} marked`);
}

const pressAction = (page) => shown(page.getByTestId('quiz-action')).click();

// "Komeza →", then the next question once the fade has moved on to it.
async function moveOn(page, number, total) {
  await pressAction(page);
  await expectPlayer(page, { header: `Ikibazo cya ${number}/${total}`, action: player.confirm }, `question ${number}`);
}

pageTest(env, 'a whole section: a wrong and a right choice marked, the score, the answers on the service', async ({ open, service }) => {
  const { page, learner, category } = await openHome(open, service);
  const section = category.quiz_groups[0];
  const { questions } = section;
  const total = questions.length;
  await openCategory(page, category.title);
  await shown(page.getByText(section.name, { exact: true })).click();

  await expectPlayer(page, { ...expectedQuestion(questions[0], 1, total, null, false), action: player.confirm }, 'the first question');
  const wrong = wrongOption(questions[0]);
  await shown(page.getByTestId(`option-${letterOfOption(questions[0], wrong)}`)).click();
  await expectPlayer(page, expectedQuestion(questions[0], 1, total, wrong, false), 'the choice in grey');
  await pressAction(page);
  await expectPlayer(page, { ...expectedQuestion(questions[0], 1, total, wrong, true), action: player.next }, 'a wrong choice marked');
  const chosen = [wrong];
  for (let i = 1; i < total; i += 1) {
    await moveOn(page, i + 1, total);
    chosen.push(correctOption(questions[i]));
    await answer(page, questions[i], chosen[i], i + 1, total);
  }
  await expectPlayer(page, { action: player.finish }, 'the last question');
  await pressAction(page);

  await shown(page.getByText(sectionResult.retry, { exact: true })).waitFor();
  assert.equal(await shown(page.getByText(section.name, { exact: true })).evaluate((e) => e.innerText), section.name.toUpperCase());
  await shown(page.getByText(`Urangije ${section.name.toLowerCase()}${sectionResult.sentenceEnd}`, { exact: true })).waitFor();
  await shown(page.getByTestId('result-score').getByText(scoreText(total - 1, total), { exact: true })).waitFor();

  const recorded = await responses(service, learner, questions.map((q) => q.id));
  assert.deepEqual(
    recorded.map((r) => [r.question_id, r.selected_option_id]),
    questions.map((q, i) => [q.id, chosen[i].id]),
    'one response per question, with the chosen option',
  );

  await shown(page.getByText(sectionResult.next, { exact: true })).click();
  await shown(page.getByTestId('category-share')).waitFor();
  await shown(page.getByText(categorySections.done, { exact: true })).last().click();
  await expectCategory(page, { cards: [{ name: section.name, count: `${total}/${total}` }] }, 'the section under "Ibyakozwe"');
  assert.ok(!page.consoleLines.some((line) => line.includes(learner.token)), 'no console line carries the token');
});

pageTest(env, 'a visit left in the middle resumes at the first unanswered question; "Subiramo" starts over', async ({ open, service }) => {
  const { page, learner, category } = await openHome(open, service);
  const section = category.quiz_groups[1];
  const { questions } = section;
  const total = questions.length;
  await openCategory(page, category.title);
  await shown(page.getByText(section.name, { exact: true })).click();
  await answer(page, questions[0], correctOption(questions[0]), 1, total);
  await shown(page.getByTestId('quiz-back')).click();

  await shown(page.getByTestId('category-share')).waitFor();
  const other = category.quiz_groups[0];
  const cards = (answered) => [
    { name: other.name, count: `0/${other.questions.length}` },
    { name: section.name, count: `${answered}/${total}` },
  ];
  await expectCategory(page, { cards: cards(1) }, 'one answer counted');
  await shown(page.getByText(section.name, { exact: true })).click();
  await expectPlayer(page, { ...expectedQuestion(questions[1], 2, total, null, false), action: player.confirm }, 'the visit resumes at question 2');
  for (let i = 1; i < total; i += 1) {
    if (i > 1) await moveOn(page, i + 1, total);
    await answer(page, questions[i], correctOption(questions[i]), i + 1, total);
  }
  await pressAction(page);
  await shown(page.getByTestId('result-score').getByText('100%', { exact: true })).waitFor();

  await shown(page.getByText(sectionResult.retry, { exact: true })).click();
  await shown(page.getByTestId('category-share')).waitFor();
  await expectCategory(page, { cards: cards(0) }, 'the section under "Ibisigaye" again');
  assert.deepEqual(await responses(service, learner, questions.map((q) => q.id)), []);
  await shown(page.getByText(section.name, { exact: true })).click();
  await expectPlayer(page, { header: `Ikibazo cya 1/${total}` }, 'the next visit starts at question 1');
});
