// Answers recorded through the service for the scores tab, and the cards the
// overview should then show, worked out from the catalogue itself.
import { answer, catalogue, correctOption, wrongOption } from './content.js';

const call = async (service, token, path) =>
  (await (await fetch(`${service.url}${path}`, { headers: { Authorization: `Bearer ${token}` } })).json()).data;

// The icon address of a category as the service gives it, or null.
async function iconUrl(service, token, category) {
  if (category.Icon_id === null) return null;
  return (await call(service, token, `/api/content/file/${category.Icon_id}?select=id`)).url;
}

// Records: in the first category of the catalogue, its whole first section with
// only the first answer right; in the second, one question answered wrong, then
// right (the later answer counts). Gives the expected cards in ascending id order:
// { id, title, iconUrl, sections: [names], fraction: 'completed/sections', share }.
export async function answerForScores(service, learner) {
  const categories = await catalogue(service, learner.token);
  const sectionCount = categories.reduce((n, c) => n + c.quiz_groups.length, 0);
  if (sectionCount > 30) throw new Error(`the overview lists 30 sections; the catalogue has ${sectionCount}`);

  const correct = new Map(); // question id -> whether the last answer is right
  const [first, second] = categories;
  const whole = first.quiz_groups[0].questions;
  for (const [i, question] of whole.entries()) {
    const option = i === 0 ? correctOption(question) : wrongOption(question);
    await answer(service, learner, question, option);
    correct.set(question.id, i === 0);
  }
  const twice = second.quiz_groups[0].questions[0];
  await answer(service, learner, twice, wrongOption(twice));
  await answer(service, learner, twice, correctOption(twice));
  correct.set(twice.id, true);

  const cards = await Promise.all(
    categories.map(async (category) => {
      const questions = category.quiz_groups.flatMap((s) => s.questions);
      const right = questions.filter((q) => correct.get(q.id) === true).length;
      const completed = category.quiz_groups.filter((s) => s.questions.every((q) => correct.has(q.id))).length;
      return {
        id: category.id,
        title: category.title,
        iconUrl: await iconUrl(service, learner.token, category),
        sections: category.quiz_groups.map((s) => s.name),
        fraction: `${completed}/${category.quiz_groups.length}`,
        share: questions.length === 0 ? 0 : Math.round((right * 100) / questions.length),
      };
    }),
  );
  return { cards: cards.sort((a, b) => a.id - b.id), answered: [first.id, second.id] };
}

// Run in the page: each overview card on show, in the page's order, with its id,
// texts, the ring's value, how full its arc is drawn (in percent) and whether
// its icon is drawn. (The other tabs' screens stay in the page.)
export function shownCards() {
  return [...document.querySelectorAll('[data-testid^="score-card-"]')]
    .filter((card) => card.getClientRects().length > 0)
    .map((card) => {
      const arc = card.querySelectorAll('[data-testid="progress-circle"] circle')[1];
      const length = Number(arc.getAttribute('stroke-dasharray'));
      return {
        id: Number(card.dataset.testid.slice('score-card-'.length)),
        texts: card.innerText.split('\n').filter((t) => t.trim() !== ''),
        value: card.querySelector('input').value,
        arc: Math.round((1 - Number(arc.getAttribute('stroke-dashoffset')) / length) * 100),
        icon: card.firstElementChild.querySelector('svg *') !== null,
      };
    });
}

// What `shownCards` should give for the expected cards.
export const cardsShown = (cards) =>
  cards.map((c) => ({
    id: c.id,
    texts: [c.title, c.fraction, '%'],
    value: String(c.share),
    arc: c.share,
    icon: c.iconUrl !== null,
  }));

// The cards re-draw as the rings run up and the icons arrive: polls `page` (a
// Playwright page) until its cards are `expected`; gives the cards last seen.
export async function settledCards(page, expected, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  let shown;
  do {
    shown = await page.evaluate(shownCards);
    if (JSON.stringify(shown) === JSON.stringify(expected)) break;
    await page.waitForTimeout(100);
  } while (Date.now() < deadline);
  return shown;
}
