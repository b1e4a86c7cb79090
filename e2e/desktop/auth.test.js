// The account screens in the real desktop program against the stand-in
// service: a new learner signs up; an existing one first types a wrong code,
// then the right one. Keys and clicks go through WebKitWebDriver.
import assert from 'node:assert/strict';
import { programTest, readStorage, useDesktop, waitForTexts } from '../lib/desktop.js';
import { signUp } from '../lib/learner.js';
import { waitFor } from '../lib/net.js';
import { introduction } from '../lib/screens.js';
import { Element } from '../lib/webdriver.js';

const env = useDesktop();

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const NUMBER_FIELD = '788123456';
const CODE_FIELD = "Shyiramo umubare w'ibanga";

let serial = 0;
const newNumber = () => `2507${String((Date.now() % 1e6) * 100 + ++serial).padStart(8, '0').slice(-8)}`;

// The shown element found by `script` (screens below the top one stay in the page, hidden).
async function shownElement(session, script, arg, what) {
  const found = await waitFor(() => session.execute(script, [arg]), { what, timeoutMs: 20000 });
  return new Element(session, found[ELEMENT]);
}

const textElement = (session, text) =>
  shownElement(
    session,
    `return [...document.querySelectorAll('div, span')].find(
       (e) => e.childElementCount === 0 && e.textContent === arguments[0] && e.getClientRects().length > 0) || null;`,
    text,
    `the text "${text}"`,
  );

const inputElement = (session, placeholder) =>
  shownElement(
    session,
    `return [...document.querySelectorAll('input')].find(
       (e) => e.placeholder === arguments[0] && e.getClientRects().length > 0) || null;`,
    placeholder,
    `the field "${placeholder}"`,
  );

const click = async (session, text) => (await textElement(session, text)).click();

async function type(session, placeholder, text) {
  const input = await inputElement(session, placeholder);
  await session.cmd('POST', `/element/${input.id}/value`, { text });
  return input;
}

async function closeNotice(session, title, text) {
  await waitForTexts(session, [title, text]);
  await click(session, 'OK');
  await waitFor(
    () => session.execute('return !document.querySelector(\'[data-testid="notice"]\');'),
    { what: 'the notice to close' },
  );
}

async function openSignIn(session) {
  await click(session, introduction.next);
  await click(session, 'Harenge');
  await textElement(session, 'Kwinjira');
}

programTest(env, 'a new learner signs up in the program and reaches the home', async ({ launch, service }) => {
  const { session } = await launch();
  const mobile = newNumber();
  await openSignIn(session);
  await click(session, 'Fungura konti');
  await type(session, NUMBER_FIELD, mobile.slice(3));
  await type(session, 'Amazina yawe', 'Ingabire Alice');
  await click(session, 'Iyandike');
  await closeNotice(session, 'Byakunze', 'Umubare w’ibanga woherejwe kuri numero.');

  await waitForTexts(session, [`Shyiramo umubare w’ibanga woherejwe kuri numero ${mobile}`]);
  await type(session, CODE_FIELD, service.otp);
  await click(session, 'Emeza');
  await closeNotice(session, 'Byakunze', 'Umubare w’ibanga wagenzuwe neza. Murakaza neza.');
  await waitForTexts(session, ['Ingabire Alice']);

  const stored = await readStorage(session);
  assert.match(stored.accessToken ?? '', /^\S+$/);
  assert.equal(stored.userInfo, JSON.stringify({ mobile, full_name: 'Ingabire Alice' }));
});

programTest(env, 'an existing learner signs in after a wrong code', async ({ launch, service }) => {
  const learner = await signUp(service, { mobile: newNumber() });
  const { session } = await launch();
  await openSignIn(session);
  await type(session, NUMBER_FIELD, learner.mobile.slice(3));
  await click(session, 'Kwinjira');
  await closeNotice(session, 'Byakunze', "Umubare w'ibanga woherejwe kuri numero.");

  const wrong = service.otp === '000000' ? '111111' : '000000';
  const code = await type(session, CODE_FIELD, wrong);
  await click(session, 'Emeza');
  await closeNotice(session, 'Error', 'The one-time code is wrong or has expired.');
  assert.equal(await session.cmd('GET', `/element/${code.id}/property/value`), wrong);
  assert.equal((await readStorage(session)).accessToken, undefined);

  // Erase the wrong code key by key, then type the right one.
  await type(session, CODE_FIELD, `${'\uE003'.repeat(wrong.length)}${service.otp}`);
  await click(session, 'Emeza');
  await closeNotice(session, 'Byakunze', 'Umubare w’ibanga wagenzuwe neza.');
  await waitForTexts(session, [learner.fullName]);
  assert.match((await readStorage(session)).accessToken ?? '', /^\S+$/);
});
