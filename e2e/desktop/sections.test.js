// A category's sections in the real desktop program against the stand-in
// service: from the home to a category with the learner's true progress, both
// tabs, the back arrow, a category answered in full, and the score group's screens.
import assert from 'node:assert/strict';
import {
  clickText,
  pageLocation,
  programTest,
  shownElement,
  typeInto,
  useDesktop,
  waitForTexts,
  writeStorage,
} from '../lib/desktop.js';
import { waitFor } from '../lib/net.js';
import { fieldsOf, learnerWithProgress, READ_CATEGORY_SCREEN } from '../lib/progress.js';
import { categorySections, home, introduction } from '../lib/screens.js';

const env = useDesktop();

const readScreen = (session) => session.execute(READ_CATEGORY_SCREEN, [categorySections.allDone]);

// The tab comes after the pill of the same name: the last text on show is pressed.
const LAST_SHOWN_TEXT = `return [...document.querySelectorAll('div')].filter(
  (e) => e.childElementCount === 0 && e.textContent === arguments[0] && e.getClientRects().length > 0).pop() || null;`;
const clickTab = async (session, label) =>
  (await shownElement(session, LAST_SHOWN_TEXT, label, `the tab "${label}"`)).click();
const BACK_ARROW = `return [...document.querySelectorAll('[data-testid="back-arrow"]')].find(
  (e) => e.getClientRects().length > 0) || null;`;
const clickBack = async (session) => (await shownElement(session, BACK_ARROW, null, 'the back arrow')).click();

// Opens a category from the home through the search, so that its cell is the first
// (a cell further down may lie under the floating tab bar).
async function openFromHome(session, title) {
  await typeInto(session, home.searchPlaceholder, title);
  await clickText(session, title);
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

  await openFromHome(session, partial.category.title);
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
  await clickTab(session, categorySections.done);
  await expectScreen(session, { cards: partial.doneCards, share: partial.share }, 'the cards of "Ibyakozwe"');

  await clickBack(session);
  await waitForTexts(session, [home.greeting]);
  assert.equal(new URL(await pageLocation(session)).pathname, '/');

  await openFromHome(session, full.category.title);
  await expectScreen(
    session,
    { answered: full.answered, remaining: full.remaining, share: full.share, cards: [], allDone: true, picture: true },
    'a category answered in full: the closing picture on "Ibisigaye"',
  );
  await clickTab(session, categorySections.done);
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
  await clickText(session, section.name);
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
