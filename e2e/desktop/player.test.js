// The question player and the section result in the real desktop program against
// the stand-in service: every section of the sample catalogue played to its result,
// the marking, the scores and the answers on the service; a visit left in the middle
// and resumed, and "Subiramo".
import assert from 'node:assert/strict';
import { press, pressText, programTest, shownElement, shownText, useDesktop, waitForTexts, writeStorage } from '../lib/desktop.js';
import { catalogue, correctOption, responses, wrongOption } from '../lib/content.js';
import { signUp } from '../lib/learner.js';
import { expectedQuestion, expectFields, letterOfOption, READ_PLAYER, scoreText } from '../lib/player.js';
import { READ_CATEGORY_SCREEN } from '../lib/progress.js';
import { categorySections, home, introduction, player, sectionResult } from '../lib/screens.js';

const env = useDesktop();

const readPlayer = (session) => () => session.execute(READ_PLAYER);
const readCategory = (session) => () => session.execute(READ_CATEGORY_SCREEN, [categorySections.allDone]);

const shownCategory = (session) => shownElement(
  session,
  `return [...document.querySelectorAll('[data-testid="category-share"]')].find((e) => e.getClientRects().length > 0) || null;`,
  null,
  'the category screen',
);

async function openHome(launch, service) {
  const learner = await signUp(service, { fullName: 'Ingabire Grace' });
  const categories = await catalogue(service, learner.token);
  const program = await launch();
  await waitForTexts(program.session, [introduction.text]);
  await writeStorage(program.session, { accessToken: learner.token });
  await program.session.navigate('lumaso://localhost/index.html');
  await waitForTexts(program.session, [home.greeting, learner.fullName]);
  return { session: program.session, learner, categories };
}

// Plays the questions from `from` (counted from 0) to the end of the section, choosing
// `choose(question, place)`, and checks each marking; ends on the result.
async function playSection(session, section, choose, from = 0) {
  const { questions } = section;
  const total = questions.length;
  for (let i = from; i < total; i += 1) {
    if (i > from) await press(session, 'quiz-action');
    const question = questions[i];
    await expectFields(readPlayer(session), { header: `Ikibazo cya ${i + 1}/${total}`, action: player.confirm }, `question ${i + 1}`);
    const option = choose(question, i);
    await press(session, `option-${letterOfOption(question, option)}`);
    await press(session, 'quiz-action');
    await expectFields(readPlayer(session), expectedQuestion(question, i + 1, total, option, true), `question ${i + 1} marked`);
  }
  await expectFields(readPlayer(session), { action: player.finish }, 'the last question');
  await press(session, 'quiz-action');
  await shownText(session, sectionResult.retry);
}

const scoreShown = (session, text) => shownElement(
  session,
  `const e = [...document.querySelectorAll('[data-testid="result-score"]')].find((e) => e.getClientRects().length > 0);
   return e && e.textContent === arguments[0] ? e : null;`,
  text,
  `the score ${text}`,
);

programTest(env, 'every section of the sample catalogue plays to its result', async ({ launch, service }) => {
  const { session, learner, categories } = await openHome(launch, service);
  // The first question of every section answered wrongly, the others rightly.
  const choose = (question, place) => (place === 0 ? wrongOption(question) : correctOption(question));
  for (const category of categories) {
    await pressText(session, category.title);
    await shownCategory(session);
    for (const section of category.quiz_groups) {
      await pressText(session, section.name);
      await playSection(session, section, choose);
      const total = section.questions.length;
      await shownText(session, `Urangije ${section.name.toLowerCase()}${sectionResult.sentenceEnd}`);
      await scoreShown(session, scoreText(total - 1, total));
      await pressText(session, sectionResult.next);
      await shownCategory(session);
    }
    await expectFields(readCategory(session), { allDone: true, remaining: '0' }, `${category.title} done`);
    await press(session, 'back-arrow');
    await waitForTexts(session, [home.greeting]);
  }
  const ids = categories.flatMap((c) => c.quiz_groups.flatMap((g) => g.questions.map((q) => q.id)));
  const recorded = await responses(service, learner, ids);
  assert.deepEqual(recorded.map((r) => r.question_id).sort((a, b) => a - b), [...ids].sort((a, b) => a - b));
});

programTest(env, 'a visit left in the middle resumes; "Subiramo" returns the section to "Ibisigaye"', async ({ launch, service }) => {
  const { session, learner, categories } = await openHome(launch, service);
  const category = categories.find((c) => c.title === 'Amasano');
  const section = category.quiz_groups[0];
  const { questions } = section;
  const total = questions.length;
  const card = (s, answered) => ({ name: s.name, count: `${answered}/${s.questions.length}` });
  const [, ...others] = category.quiz_groups;

  await pressText(session, category.title);
  await shownCategory(session);
  await pressText(session, section.name);
  await expectFields(readPlayer(session), expectedQuestion(questions[0], 1, total, null, false), 'the first question');
  await press(session, `option-${letterOfOption(questions[0], correctOption(questions[0]))}`);
  await press(session, 'quiz-action');
  await expectFields(readPlayer(session), { action: player.next }, 'the first answer marked');
  await press(session, 'quiz-back');

  await shownCategory(session);
  await expectFields(readCategory(session), { cards: [card(section, 1), ...others.map((s) => card(s, 0))] }, 'one answer counted');
  await pressText(session, section.name);
  await playSection(session, section, correctOption, 1);
  await scoreShown(session, '100%');

  await pressText(session, sectionResult.retry);
  await shownCategory(session);
  await expectFields(readCategory(session), { cards: category.quiz_groups.map((s) => card(s, 0)) }, 'the section under "Ibisigaye" again');
  assert.deepEqual(await responses(service, learner, questions.map((q) => q.id)), []);
  await pressText(session, section.name);
  await expectFields(readPlayer(session), { header: `Ikibazo cya 1/${total}` }, 'the next visit starts at question 1');
});
