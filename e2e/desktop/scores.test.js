// The scores tab in the real desktop program against the stand-in service:
// answers recorded through the service show as the categories' completed
// sections and rings, and a card opens that category's scores.
import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import { clickText, pageLocation, programTest, shownElement, useDesktop, waitForTexts, writeStorage } from '../lib/desktop.js';
import { signUp } from '../lib/learner.js';
import { waitFor } from '../lib/net.js';
import { answerForScores, cardsShown, shownCards } from '../lib/scores.js';
import { introduction } from '../lib/screens.js';

const env = useDesktop();

async function openScores(launch, service) {
  const learner = await signUp(service, { fullName: 'Mukamana Joy' });
  const expected = await answerForScores(service, learner);
  const program = await launch();
  await waitForTexts(program.session, [introduction.text]);
  await writeStorage(program.session, { accessToken: learner.token });
  await program.session.navigate('lumaso://localhost/index.html');
  // The home stores userId before it shows the name.
  await waitForTexts(program.session, [learner.fullName]);
  await clickText(program.session, 'Amanota');
  return { ...program, ...expected };
}

programTest(env, "the overview shows each category with its completed sections and ring; a card opens the category's sections", async ({ launch, service }) => {
  const { session, cards, answered } = await openScores(launch, service);
  const expected = cardsShown(cards);
  let last;
  try {
    await waitFor(
      async () => {
        last = await session.execute(`return (${shownCards})();`);
        // The driver's JSON keeps no key order.
        return isDeepStrictEqual(last, expected);
      },
      { what: 'the cards', timeoutMs: 20000 },
    );
  } catch {
    assert.deepEqual(last, expected);
  }

  const card = cards.find((c) => c.id === answered[0]);
  const element = await shownElement(
    session,
    'return document.querySelector(`[data-testid="score-card-${arguments[0]}"]`);',
    card.id,
    'the card',
  );
  await element.click();
  const address = await waitFor(
    async () => {
      const url = new URL(await pageLocation(session));
      return /^(\/\(tabs\)\/\(amanota\))?\/igice$/.test(decodeURIComponent(url.pathname)) && url;
    },
    { what: "the category's scores address" },
  );
  assert.equal(address.searchParams.get('id'), String(card.id));
  assert.equal(address.searchParams.get('url'), card.iconUrl);
  await waitForTexts(session, card.sections);
});
