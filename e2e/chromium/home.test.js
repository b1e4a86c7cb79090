// The signed-in home in Chromium against the stand-in service: the learner's
// name, the catalogue in the service's order with its icons, the search, the
// press of a category and the tab bar.
import assert from 'node:assert/strict';
import { pageTest, readStorage, useChromium } from '../lib/chromium.js';
import { signUp } from '../lib/learner.js';
import { home } from '../lib/screens.js';

const env = useChromium();

// The sample catalogue in the service's `order`; "Inshoberamahanga" has no icon.
const CATALOGUE = ['Indamukanyo', 'Amasano', 'Ntibavuga - Bavuga', 'Ikeshamvugo', 'Inshoberamahanga', 'Ibisakuzo'];
const WITHOUT_ICON = 'Inshoberamahanga';

// The service's own record of a category, read with the learner's token.
async function categoryRecord(service, token, title) {
  const res = await fetch(`${service.url}/api/content/quiz/?sort=order`, { headers: { Authorization: `Bearer ${token}` } });
  const items = (await res.json()).data.items;
  assert.deepEqual(
    items.map((c) => c.title),
    CATALOGUE,
    "the sample catalogue's order",
  );
  return items.find((c) => c.title === title);
}

// The category screen's address. Until its route exists the router keeps the
// group in the address; either way the screen and its parameters are named.
async function expectCategoryAddress(page, id, url) {
  await page.waitForURL((u) => /^(\/\(quiz\))?\/icyiciro$/.test(decodeURIComponent(u.pathname)), { waitUntil: 'commit' });
  const params = new URL(page.url()).searchParams;
  assert.equal(params.get('id'), id);
  assert.equal(params.get('url'), url);
}

const shown = (locator) => locator.filter({ visible: true });
const cell = (page, title) => shown(page.getByText(title, { exact: true })).locator('xpath=..');
// The titles of the cells on show, in the page's order.
const shownTitles = (page) =>
  page.evaluate((titles) => {
    const found = [];
    for (const el of document.querySelectorAll('div')) {
      if (el.childElementCount === 0 && titles.includes(el.textContent) && el.checkVisibility()) found.push(el.textContent);
    }
    return found;
  }, CATALOGUE);

// The grid re-renders after a change; poll until it shows `titles` (or time out).
async function expectTitles(page, titles, what) {
  const deadline = Date.now() + 5000;
  let last;
  while (Date.now() < deadline) {
    last = await shownTitles(page);
    if (JSON.stringify(last) === JSON.stringify(titles)) return;
    await page.waitForTimeout(50);
  }
  assert.deepEqual(last, titles, what);
}

async function openHome(open, service) {
  const learner = await signUp(service, { fullName: 'Uwase Aline' });
  const page = await open({ storage: { accessToken: learner.token } });
  const icons = [];
  page.on('response', (res) => {
    if (/\/uploads\/.+\.svg$/.test(new URL(res.url()).pathname)) icons.push(res.status());
  });
  await page.at('/index.html');
  await shown(page.getByText(learner.fullName, { exact: true })).waitFor();
  await shown(page.getByText(CATALOGUE[0], { exact: true })).waitFor();
  return { page, learner, icons };
}

pageTest(env, 'the home greets the learner and lists the catalogue with its icons', async ({ open, service }) => {
  const { page, learner, icons } = await openHome(open, service);
  await shown(page.getByText(home.greeting, { exact: true })).waitFor();
  await expectTitles(page, CATALOGUE, 'the catalogue in the order of the service');
  // titles are shown in upper case
  assert.equal(await cell(page, 'Amasano').getByText('Amasano').evaluate((el) => el.innerText), 'AMASANO');

  // one drawn icon per category with an icon file, "No Icon" for the one without
  await page.waitForFunction(() => document.querySelectorAll('svg path, svg circle, svg rect').length > 0);
  for (const title of CATALOGUE) {
    const box = cell(page, title);
    if (title === WITHOUT_ICON) {
      assert.equal(await box.getByText('No Icon', { exact: true }).count(), 1, `${title} shows "No Icon"`);
    } else {
      await box.locator('svg').first().waitFor();
      assert.ok((await box.locator('svg *').count()) > 0, `${title} draws its icon`);
      assert.equal(await box.getByText('No Icon').count(), 0);
    }
  }
  assert.deepEqual(icons, [200, 200, 200, 200, 200]);

  const stored = await readStorage(page);
  assert.equal(stored.userId, String(learner.id));
  assert.ok(!page.consoleLines.some((l) => l.includes(learner.token)), 'no console line carries the token');
});

// The page y of each title on show.
const titleTops = (page) =>
  page.evaluate((titles) => {
    const tops = {};
    for (const el of document.querySelectorAll('div')) {
      if (el.childElementCount === 0 && titles.includes(el.textContent) && el.checkVisibility()) {
        tops[el.textContent] = Math.round(el.getBoundingClientRect().top + window.scrollY);
      }
    }
    return tops;
  }, CATALOGUE);

pageTest(env, 'the grid stays in place while its icons download, when they arrive and when they fail', async ({ open, service }) => {
  const learner = await signUp(service, { fullName: 'Uwase Aline' });
  for (const outcome of ['arrive', 'fail']) {
    const page = await open({ storage: { accessToken: learner.token } });
    const held = [];
    await page.route(/\/uploads\/.+\.svg$/, (route) => held.push(route));
    await page.at('/index.html');
    await expectTitles(page, CATALOGUE, 'the catalogue while its icons download');
    await page.waitForFunction(() => document.fonts.status === 'loaded');
    while (held.length < CATALOGUE.length - 1) await page.waitForTimeout(20);
    const downloading = await titleTops(page);

    if (outcome === 'arrive') {
      for (const route of held) await route.continue();
      await page.waitForFunction((n) => document.querySelectorAll('svg path').length >= n, held.length);
    } else {
      for (const route of held) await route.fulfill({ status: 404, body: '' });
      await page.waitForTimeout(300);
    }
    assert.deepEqual(await titleTops(page), downloading, `the titles once the icons ${outcome}`);
  }
});

pageTest(env, 'the search filters the grid without asking the service', async ({ open, service }) => {
  const { page } = await openHome(open, service);
  // Cells that move re-draw their icons (from the browser's cache); the service's API sees nothing.
  const requests = [];
  page.on('request', (req) => {
    if (new URL(req.url()).pathname.startsWith('/api/')) requests.push(req.url());
  });
  const search = shown(page.getByPlaceholder(home.searchPlaceholder));
  for (const [text, titles] of [
    ['ibi', ['Ibisakuzo']],
    ['IBI', ['Ibisakuzo']],
    ['vuga ', ['Ntibavuga - Bavuga']],
    ['zzz', []],
    ['', CATALOGUE],
  ]) {
    await search.fill(text);
    await expectTitles(page, titles, `search ${JSON.stringify(text)}`);
  }
  assert.deepEqual(requests, []);
});

pageTest(env, 'a category opens its sections with its id and icon address', async ({ open, service }) => {
  const { page, learner } = await openHome(open, service);
  const category = await categoryRecord(service, learner.token, 'Ikeshamvugo');
  await cell(page, 'Ikeshamvugo').click();
  await expectCategoryAddress(page, String(category.id), `${service.url}/uploads/ikeshamvugo.svg`);
});

pageTest(env, 'a category without an icon opens with an empty url', async ({ open, service }) => {
  const { page, learner } = await openHome(open, service);
  const category = await categoryRecord(service, learner.token, WITHOUT_ICON);
  assert.equal(category.Icon_id, null);
  await cell(page, WITHOUT_ICON).click();
  await expectCategoryAddress(page, String(category.id), '');
});

pageTest(env, 'the tab bar shows "Ahabanza" current', async ({ open, service }) => {
  const { page } = await openHome(open, service);
  const colours = {};
  for (const title of ['Ahabanza', 'Amanota', 'Umwirondoro']) {
    colours[title] = await shown(page.getByText(title, { exact: true })).evaluate((el) => getComputedStyle(el).color);
  }
  assert.deepEqual(colours, { Ahabanza: 'rgb(255, 255, 255)', Amanota: 'rgb(136, 136, 136)', Umwirondoro: 'rgb(136, 136, 136)' });
});
