// A category's sections in Chromium against the stand-in service: a learner with
// recorded answers opens a category from the home and sees the pills, the share,
// both tabs with their cards; the back arrow and a card press.
import assert from 'node:assert/strict';
import { pageTest, useChromium } from '../lib/chromium.js';
import { fieldsOf, learnerWithProgress, READ_CATEGORY_SCREEN } from '../lib/progress.js';
import { categorySections, home } from '../lib/screens.js';

const env = useChromium();
const shown = (locator) => locator.filter({ visible: true });
const readScreen = (page) => page.evaluate(new Function(READ_CATEGORY_SCREEN), categorySections.allDone);
const expectScreen = async (page, expected, what) => assert.deepEqual(fieldsOf(await readScreen(page), expected), expected, what);

// The tabs' labels and boxes, selected and not: "Ibisigaye" at 14 pixels with its own
// background, "Ibyakozwe" at 18; the selected one underlined in "#FF7043".
const LOOKS = {
  remaining: {
    on: { color: 'rgb(254, 134, 85)', size: '14px', background: 'rgb(255, 242, 237)', border: '3px' },
    off: { color: 'rgb(203, 213, 224)', size: '14px', background: 'rgba(0, 0, 0, 0)', border: '0px' },
  },
  done: {
    on: { color: 'rgb(45, 55, 72)', size: '18px', background: 'rgba(0, 0, 0, 0)', border: '3px' },
    off: { color: 'rgb(203, 213, 224)', size: '18px', background: 'rgba(0, 0, 0, 0)', border: '0px' },
  },
};
const tabsWith = (selected) => ({
  remaining: LOOKS.remaining[selected === 'remaining' ? 'on' : 'off'],
  done: LOOKS.done[selected === 'done' ? 'on' : 'off'],
});

async function openCategory(open, service, which) {
  const progress = await learnerWithProgress(service);
  const page = await open({ storage: { accessToken: progress.learner.token } });
  await page.at('/index.html');
  await shown(page.getByText(progress.learner.fullName, { exact: true })).waitFor();
  const { category } = progress[which];
  await shown(page.getByText(category.title, { exact: true })).click();
  await shown(page.getByTestId('category-share')).waitFor();
  return { page, progress };
}

pageTest(env, 'a category shows the progress of its sections in two tabs', async ({ open, service }) => {
  const { page, progress } = await openCategory(open, service, 'partial');
  const expected = progress.partial;
  const counts = { answered: expected.answered, remaining: expected.remaining, share: expected.share };
  await expectScreen(page, {
    title: expected.title,
    ...counts,
    cards: expected.remainingCards,
    tabs: tabsWith('remaining'),
  }, 'the category with its progress on "Ibisigaye"');
  assert.equal(await shown(page.getByTestId('category-share')).textContent(), expected.share);
  assert.equal(new URL(page.url()).searchParams.get('id'), String(expected.category.id));

  await shown(page.getByText(categorySections.done, { exact: true })).last().click();
  // switching tabs changes only the cards and the tabs' looks
  await expectScreen(page, {
    ...counts,
    cards: expected.doneCards,
    tabs: tabsWith('done'),
  }, 'the cards of "Ibyakozwe"');
});

pageTest(env, 'a category answered in full: "Ibisigaye" shows the closing picture, "Ibyakozwe" every section', async ({ open, service }) => {
  const { page, progress } = await openCategory(open, service, 'full');
  const expected = progress.full;
  await expectScreen(
    page,
    { answered: expected.answered, remaining: expected.remaining, share: expected.share, cards: [], allDone: true, picture: true },
    'the closing picture and line on "Ibisigaye"',
  );
  await shown(page.getByText(categorySections.done, { exact: true })).last().click();
  await expectScreen(page, { cards: expected.doneCards, allDone: false, picture: false }, 'every section on "Ibyakozwe"');
});

pageTest(env, 'the back arrow opens the home', async ({ open, service }) => {
  const { page } = await openCategory(open, service, 'partial');
  await shown(page.getByTestId('back-arrow')).click();
  await shown(page.getByText(home.greeting, { exact: true })).waitFor();
  assert.equal(new URL(page.url()).pathname, '/');
  assert.equal(await shown(page.getByTestId('category-share')).count(), 0);
});

// The score group's screens are opened by their address through the router's own
// handling of a history entry (a page load at any address ends on the start route).
const follow = (page, address) =>
  page.evaluate((to) => {
    window.history.pushState(null, '', to);
    window.dispatchEvent(new PopStateEvent('popstate', { state: null }));
  }, address);

pageTest(env, "the score group's screens: every section's count, the answered share and a card press", async ({ open, service }) => {
  const progress = await learnerWithProgress(service);
  const { category, title, allCards, answered, remaining, answeredShare, remainingCards } = progress.partial;
  const page = await open({ storage: { accessToken: progress.learner.token } });
  await page.at('/index.html');
  await shown(page.getByText(progress.learner.fullName, { exact: true })).waitFor();
  const icon = encodeURIComponent(`${service.url}/uploads/amasano.svg`);

  await follow(page, `/igice?id=${category.id}&url=${icon}`);
  await shown(page.getByText(allCards[0].name, { exact: true })).waitFor();
  await expectScreen(page, { title, cards: allCards }, 'every section with its count');
  await page.waitForFunction(
    ([script, n]) => new Function(script)().drawnIcons === n,
    [READ_CATEGORY_SCREEN, allCards.length],
  );

  await follow(page, `/(tabs)/(amanota)/icyiciro?id=${category.id}&url=${icon}`);
  await shown(page.getByText(`${answeredShare}`, { exact: true })).waitFor();
  await expectScreen(page, { answered, remaining, share: answeredShare, cards: remainingCards }, 'the answered share');
  const section = category.quiz_groups.find((g) => g.name === remainingCards[0].name);
  await shown(page.getByText(section.name, { exact: true })).click();
  await page.waitForURL((u) => u.searchParams.get('quizGroup') !== null, { waitUntil: 'commit' });
  const address = new URL(page.url());
  assert.match(decodeURIComponent(address.pathname), /^(\/\(quiz\))?\/?$/);
  assert.deepEqual(
    { id: address.searchParams.get('id'), title: address.searchParams.get('title'), quizGroup: address.searchParams.get('quizGroup') },
    { id: String(section.id), title: category.title, quizGroup: section.name },
  );
  assert.equal(address.searchParams.has('mainId') || address.searchParams.has('mainUrl'), false);
});
