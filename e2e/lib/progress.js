// A learner with answers recorded through the stand-in service, and what the
// category screens must show for them.
import { answer, catalogue, correctOption, wrongOption } from './content.js';
import { signUp } from './learner.js';

// Records one answer per outcome ('right' or 'wrong') for the section's first questions.
async function answerSection(service, learner, section, outcomes) {
  for (const [i, outcome] of outcomes.entries()) {
    const question = section.questions[i];
    await answer(service, learner, question, outcome === 'right' ? correctOption(question) : wrongOption(question));
  }
}

const card = (section, score) => ({ name: section.name, count: `${score}/${section.questions.length}` });

// "Amasano" (sections of 4, 3 and 2 questions): the second answered in full, two
// right and one wrong, and one right answer in the first; 3 correct of 9 looked up.
// "Ntibavuga - Bavuga" (two sections of 3): every question answered, one wrongly.
export async function learnerWithProgress(service) {
  const learner = await signUp(service, { fullName: 'Uwase Aline' });
  const categories = await catalogue(service, learner.token);
  const byTitle = (title) => categories.find((c) => c.title === title);
  const partial = byTitle('Amasano');
  const full = byTitle('Ntibavuga - Bavuga');
  const [first, second, third] = partial.quiz_groups;
  await answerSection(service, learner, first, ['right']);
  await answerSection(service, learner, second, ['right', 'right', 'wrong']);
  const [one, two] = full.quiz_groups;
  await answerSection(service, learner, one, ['right', 'right', 'right']);
  await answerSection(service, learner, two, ['right', 'wrong', 'right']);
  return {
    learner,
    partial: {
      category: partial,
      title: 'AMASANO',
      answered: '4',
      remaining: '5',
      share: '33.33%',
      answeredShare: '44%',
      remainingCards: [card(first, 1), card(third, 0)],
      doneCards: [card(second, 3)],
      allCards: [card(first, 1), card(second, 3), card(third, 0)],
    },
    full: {
      category: full,
      answered: '6',
      remaining: '0',
      share: '83.33%',
      doneCards: [card(one, 3), card(two, 3)],
    },
  };
}

// A page script (a function body for WebDriver's execute, or `new Function` for
// Playwright) that reads the category screen on show: the title beside the back
// arrow, the pills, the share, the tabs' looks, the cards and whether the closing
// picture of "Ibisigaye" is there.
export const READ_CATEGORY_SCREEN = `
  const shown = (e) => e.getClientRects().length > 0;
  const leaves = [...document.querySelectorAll('div')].filter((e) => e.childElementCount === 0 && shown(e));
  const back = [...document.querySelectorAll('[data-testid="back-arrow"]')].find(shown);
  const pill = (label) => {
    const l = leaves.find((e) => e.textContent === label && e.parentElement.childElementCount === 2 && e.nextElementSibling);
    return l ? l.nextElementSibling.textContent : null;
  };
  const tab = (label) => {
    const l = leaves.find((e) => e.textContent === label && e.parentElement.childElementCount === 1);
    if (!l) return null;
    const box = getComputedStyle(l.parentElement);
    return { color: getComputedStyle(l).color, size: getComputedStyle(l).fontSize, background: box.backgroundColor, border: box.borderBottomWidth };
  };
  const counts = leaves.filter((e) => /^\\d+\\/\\d+$/.test(e.textContent));
  return {
    title: back ? back.parentElement.lastElementChild.textContent : null,
    answered: pill('Ibyakozwe'),
    remaining: pill('Ibisigaye'),
    share: pill('Amanota'),
    tabs: { remaining: tab('Ibisigaye'), done: tab('Ibyakozwe') },
    cards: counts.map((count) => ({ name: count.parentElement.children[1].lastElementChild.textContent, count: count.textContent })),
    drawnIcons: counts.filter((count) => count.parentElement.firstElementChild.querySelector('svg *')).length,
    allDone: leaves.some((e) => e.textContent === arguments[0]),
    picture: [...document.querySelectorAll('img')].some((e) => shown(e) && e.src.includes('success')),
  };`;

// The fields of a read screen that `expected` names, for comparing with it.
export const fieldsOf = (screen, expected) => Object.fromEntries(Object.keys(expected).map((k) => [k, screen[k]]));
