// A category's sections in the real desktop program against the stand-in
// service: from the home to a category with the learner's true progress, both
// tabs, the back arrow, a category answered in full, and the score group's screens.
import assert from 'node:assert/strict';
import { pageLocation, programTest, useDesktop, waitForTexts, writeStorage } from '../lib/desktop.js';
import { waitFor } from '../lib/net.js';
import { fieldsOf, learnerWithProgress, READ_CATEGORY_SCREEN } from '../lib/progress.js';
import { categorySections, home, introduction } from '../lib/screens.js';
import { Element } from '../lib/webdriver.js';

const env = useDesktop();

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const readScreen = (session) => session.execute(READ_CATEGORY_SCREEN, [categorySections.allDone]);

// The last element on show whose only text is `text` (a tab comes after the pill of the
// same name), scrolled to the middle of the window, clear of the floating tab bar.
async function shownText(session, text) {
  const found = await waitFor(
    () =>
      session.execute(
        `const e = [...document.querySelectorAll('div')].filter(
           (e) => e.childElementCount === 0 && e.textContent === arguments[0] && e.getClientRects().length > 0).pop();
         if (e) e.scrollIntoView({ block: 'center' });
         return e || null;`,
        [text],
      ),
    { what: `"${text}" on show`, timeoutMs: 20000 },
  );
  return new Element(session, found[ELEMENT]);
}

async function backArrow(session) {
  const found = await waitFor(
    () =>
      session.execute(
        `return [...document.querySelectorAll('[data-testid="back-arrow"]')].find((e) => e.getClientRects().length > 0) || null;`,
      ),
    { what: 'the back arrow' },
  );
  return new Element(session, found[ELEMENT]);
}

// Waits until the screen on show reads as `expected` (the fields it names).
async function expectScreen(session, expected, what) {
  let last;
  try {
    await waitFor(
      async () => {
        last = fieldsOf(await readScreen(session), expected);
        return JSON.stringify(last) === JSON.stringify(expected);
      },
      { what, timeoutMs: 20000 },
    );
  } catch {
    assert.deepEqual(last, expected, what);
  }
}

async function openHome(launch, service) {
  const progress = await learnerWithProgress(service);
  const program = await launch();
  await waitForTexts(program.session, [introduction.text]);
  await writeStorage(program.session, { accessToken: progress.learner.token });
  await program.session.navigate('lumaso://localhost/index.html');
  await waitForTexts(program.session, [home.greeting, progress.learner.fullName]);
  return { session: program.session, progress };
}

programTest(env, 'from the home to a category with its progress, both tabs and back', async ({ launch, service }) => {
  const { session, progress } = await openHome(launch, service);
  const { partial, full } = progress;

  await (await shownText(session, partial.category.title)).click();
  await expectScreen(
    session,
    {
      title: partial.title,
      answered: partial.answered,
      remaining: partial.remaining,
      share: partial.share,
      cards: partial.remainingCards,
      drawnIcons: partial.remainingCards.length,
    },
    'the category with its progress on "Ibisigaye"',
  );
  await (await shownText(session, categorySections.done)).click();
  await expectScreen(session, { cards: partial.doneCards, share: partial.share }, 'the cards of "Ibyakozwe"');

  await (await backArrow(session)).click();
  await waitForTexts(session, [home.greeting]);
  assert.equal(new URL(await pageLocation(session)).pathname, '/');

  await (await shownText(session, full.category.title)).click();
  await expectScreen(
    session,
    { answered: full.answered, remaining: full.remaining, share: full.share, cards: [], allDone: true, picture: true },
    'a category answered in full: the closing picture on "Ibisigaye"',
  );
  await (await shownText(session, categorySections.done)).click();
  await expectScreen(session, { cards: full.doneCards, allDone: false }, 'every section on "Ibyakozwe"');
});

programTest(env, "the score group's screens by their address; a card opens the question screen", async ({ launch, service }) => {
  const { session, progress } = await openHome(launch, service);
  const { category, title, allCards, answered, remaining, answeredShare, remainingCards } = progress.partial;
  // the router follows a history entry (a page load at any address ends on the start route)
  const follow = (address) =>
    session.execute(
      `window.history.pushState(null, '', arguments[0]);
       window.dispatchEvent(new PopStateEvent('popstate', { state: null }));`,
      [address],
    );
  const icon = encodeURIComponent(`${service.url}/uploads/amasano.svg`);

  await follow(`/igice?id=${category.id}&url=${icon}`);
  await expectScreen(session, { title, cards: allCards, drawnIcons: allCards.length }, 'every section with its count');

  await follow(`/(tabs)/(amanota)/icyiciro?id=${category.id}&url=${icon}`);
  await expectScreen(
    session,
    { answered, remaining, share: answeredShare, cards: remainingCards },
    'the answered share of the category',
  );
  const section = category.quiz_groups.find((g) => g.name === remainingCards[0].name);
  await (await shownText(session, section.name)).click();
  const address = await waitFor(
    async () => {
      const url = new URL(await pageLocation(session));
      return url.searchParams.has('quizGroup') && url;
    },
    { what: 'the question screen address' },
  );
  assert.match(decodeURIComponent(address.pathname), /^(\/\(quiz\))?\/?$/);
  assert.deepEqual(
    [address.searchParams.get('id'), address.searchParams.get('title'), address.searchParams.get('quizGroup')],
    [String(section.id), category.title, section.name],
  );
  assert.equal(address.searchParams.has('mainId') || address.searchParams.has('mainUrl'), false);
});
