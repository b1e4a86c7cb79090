// The account screens in the real desktop program against the stand-in
// service: a new learner signs up; an existing one first types a wrong code,
// then the right one. Keys and clicks go through WebKitWebDriver.
import assert from 'node:assert/strict';
import { click, closeNotice, programTest, readStorage, textElement, type, useDesktop, waitForTexts } from '../lib/desktop.js';
import { signUp } from '../lib/learner.js';
import { introduction } from '../lib/screens.js';

const env = useDesktop();

const NUMBER_FIELD = '788123456';
const CODE_FIELD = "Shyiramo umubare w'ibanga";

let serial = 0;
const newNumber = () => `2507${String((Date.now() % 1e6) * 100 + ++serial).padStart(8, '0').slice(-8)}`;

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
