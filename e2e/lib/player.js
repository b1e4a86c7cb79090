// The question player and the section result as a learner sees them: a page script
// that reads the screen on show, and what it must show for the service's records.
import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import { fieldsOf } from './progress.js';

// Row and letter backgrounds of the marking, as the page computes them.
const GREY = 'rgb(226, 232, 240)';
const MUTED = 'rgb(249, 248, 248)';
const WHITE = 'rgb(255, 255, 255)';
const RIGHT = { row: 'rgb(237, 255, 246)', box: 'rgb(159, 226, 191)', badge: '√' };
const WRONG = { row: 'rgb(243, 218, 218)', box: 'rgb(229, 115, 115)', badge: '꒼' };

export const stripTags = (text) => (text ?? '').replace(/<\/?[^>]+(>|$)/g, '');

const letterOf = (place) => String.fromCharCode(65 + place);

/**
 * What the player shows for `question` (a record with its options) at `number` of
 * `total`: each row with its letter, text and marking once `chosen` (an option
 * record) is confirmed, and the explanation under the correct option.
 */
export function expectedQuestion(question, number, total, chosen, answered) {
  const correct = question.options.find((o) => o.is_correct);
  const rows = question.options.map((option, place) => {
    let look = { row: MUTED, box: WHITE, badge: null };
    if (!answered && option.id === chosen?.id) look = { row: GREY, box: GREY, badge: null };
    else if (answered && option === correct) look = RIGHT;
    else if (answered && option.id === chosen?.id) look = WRONG;
    return { letter: letterOf(place), text: option.option_text, ...look };
  });
  const explanation = stripTags(question.feedback_text);
  return {
    header: `Ikibazo cya ${number}/${total}`,
    question: stripTags(question.question_text),
    rows,
    explanation:
      answered && correct && explanation !== ''
        ? { under: `option-${letterOf(question.options.indexOf(correct))}`, text: explanation }
        : null,
  };
}

/** The letter of an option record in its question. */
export const letterOfOption = (question, option) => letterOf(question.options.indexOf(option));

/** The result's score for `correct` of `total` questions, as shown ("67%"). */
export const scoreText = (correct, total) => `${total === 0 ? 0 : Math.round((correct * 100) / total)}%`;

// A page script (a function body for WebDriver's execute, or `new Function` for
// Playwright) that reads the player on show: the header's count, the question, the
// rows with their backgrounds and badges, the explanation and the button's label.
export const READ_PLAYER = `
  const shown = (e) => e.getClientRects().length > 0;
  const one = (id) => [...document.querySelectorAll('[data-testid="' + id + '"]')].find(shown) || null;
  const bg = (e) => getComputedStyle(e).backgroundColor;
  const header = [...document.querySelectorAll('div')].find(
    (e) => e.childElementCount === 0 && shown(e) && /^Ikibazo cya /.test(e.textContent));
  const rows = [...document.querySelectorAll('[data-testid^="option-"]')].filter(shown).map((row) => {
    const letter = row.firstElementChild.firstElementChild;
    const right = row.lastElementChild;
    return {
      letter: letter.textContent,
      text: right.firstElementChild.textContent,
      row: bg(row),
      box: bg(letter),
      badge: right.children[1] ? right.children[1].textContent : null,
    };
  });
  const explanation = one('explanation');
  const question = one('question-text');
  const action = one('quiz-action');
  return {
    header: header ? header.textContent : null,
    question: question ? question.textContent : null,
    rows,
    explanation: explanation
      ? { under: explanation.previousElementSibling.dataset.testid, text: explanation.lastElementChild.textContent }
      : null,
    action: action ? action.textContent : null,
  };`;

/** Polls `read` (a page read) until the fields that `expected` names equal it; fails with the last read. */
export async function expectFields(read, expected, what, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    last = fieldsOf(await read(), expected);
    // WebDriver may hand back an object's keys in another order.
    if (isDeepStrictEqual(last, expected)) return;
    if (Date.now() > deadline) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.deepEqual(last, expected, what);
}

// A proxy or relay test for the player's section request of `section` (not the result's,
// which selects other fields), and for the result's.
export const playerSectionRequest = (section) => (req) =>
  req.method === 'GET' && req.url.startsWith(`/api/content/quiz_group/${section.id}?select=id%2Cquestions.question_text`);
export const resultSectionRequest = (section) => (req) =>
  req.method === 'GET' && req.url.startsWith(`/api/content/quiz_group/${section.id}?select=id%2Cquestions.id%2C`);
