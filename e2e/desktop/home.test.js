// The signed-in home in the real desktop program against the stand-in
// service: the learner's name, the catalogue in the service's order with its
// icons, the search, the press of a category and the tab bar.
import assert from 'node:assert/strict';
import {
  pageLocation,
  programTest,
  readStorage,
  shownElement,
  shownInput,
  useDesktop,
  waitForTexts,
  writeStorage,
} from '../lib/desktop.js';
import { signUp } from '../lib/learner.js';
import { waitFor } from '../lib/net.js';
import { home, introduction } from '../lib/screens.js';

const env = useDesktop();

// The sample catalogue in the service's `order`; "Inshoberamahanga" has no icon.
const CATALOGUE = ['Indamukanyo', 'Amasano', 'Ntibavuga - Bavuga', 'Ikeshamvugo', 'Inshoberamahanga', 'Ibisakuzo'];
const WITHOUT_ICON = 'Inshoberamahanga';

// For each cell on show, in the page's order: its title and what its icon area holds.
const CELLS = `
  const titles = arguments[0];
  return [...document.querySelectorAll('div')]
    .filter((e) => e.childElementCount === 0 && titles.includes(e.textContent) && e.getClientRects().length > 0)
    .map((title) => {
      const area = title.parentElement.firstElementChild;
      const svg = area.querySelector('svg');
      return { title: title.textContent, icon: svg ? svg.querySelectorAll('*').length > 0 : area.textContent };
    });`;
const cells = (session) => session.execute(CELLS, [CATALOGUE]);

async function expectCells(session, expected, what) {
  let last;
  try {
    await waitFor(
      async () => {
        last = await cells(session);
        return JSON.stringify(last) === JSON.stringify(expected);
      },
      { what, timeoutMs: 20000 },
    );
  } catch {
    assert.deepEqual(last, expected, what);
  }
}

const searchField = (session) => shownInput(session, home.searchPlaceholder);
const cellOf = (session, title) =>
  shownElement(
    session,
    `const t = [...document.querySelectorAll('div')].find(
       (e) => e.childElementCount === 0 && e.textContent === arguments[0] && e.getClientRects().length > 0);
     return t ? t.parentElement : null;`,
    title,
    `the cell "${title}"`,
  );

async function openHome(launch, service) {
  const learner = await signUp(service, { fullName: 'Mukamana Joy' });
  const program = await launch();
  await waitForTexts(program.session, [introduction.text]);
  await writeStorage(program.session, { accessToken: learner.token });
  await program.session.navigate('lumaso://localhost/index.html');
  await waitForTexts(program.session, [home.greeting, learner.fullName]);
  return { ...program, learner };
}

programTest(env, 'the home lists the catalogue with its icons, and the search filters it', async ({ launch, service }) => {
  const { session, learner } = await openHome(launch, service);
  await expectCells(
    session,
    CATALOGUE.map((title) => ({ title, icon: title === WITHOUT_ICON ? 'No Icon' : true })),
    'the catalogue in the order of the service, drawn icons and "No Icon"',
  );
  assert.equal((await readStorage(session)).userId, String(learner.id));

  const tint = (title) =>
    session.execute(
      `const t = [...document.querySelectorAll('div, span')].find((e) => e.childElementCount === 0 && e.textContent === arguments[0]);
       return getComputedStyle(t).color;`,
      [title],
    );
  assert.deepEqual(
    [await tint('Ahabanza'), await tint('Amanota'), await tint('Umwirondoro')],
    ['rgb(255, 255, 255)', 'rgb(136, 136, 136)', 'rgb(136, 136, 136)'],
  );

  const field = await searchField(session);
  await session.cmd('POST', `/element/${field.id}/value`, { text: 'IBI' });
  await expectCells(session, [{ title: 'Ibisakuzo', icon: true }], 'the search "IBI"');
});

programTest(env, 'a category opens its sections with its id and icon address', async ({ launch, service }) => {
  const { session, learner } = await openHome(launch, service);
  const res = await fetch(`${service.url}/api/content/quiz/?sort=order`, {
    headers: { Authorization: `Bearer ${learner.token}` },
  });
  const category = (await res.json()).data.items.find((c) => c.title === 'Amasano');
  await (await cellOf(session, 'Amasano')).click();
  // Until the category screen's route exists the router keeps the group in the address.
  const address = await waitFor(
    async () => {
      const url = new URL(await pageLocation(session));
      return /^(\/\(quiz\))?\/icyiciro$/.test(decodeURIComponent(url.pathname)) && url;
    },
    { what: 'the category address' },
  );
  assert.equal(address.searchParams.get('id'), String(category.id));
  assert.equal(address.searchParams.get('url'), `${service.url}/uploads/amasano.svg`);
});
