// The account screens in the real desktop program against the stand-in
// service: a new learner signs up; an existing one first types a wrong code,
// then the right one. Keys and clicks go through WebKitWebDriver.
import assert from 'node:assert/strict';
import {
  clickText,
  closeNotice,
  programTest,
  readStorage,
  shownText,
  typeInto,
  useDesktop,
  waitForTexts,
} from '../lib/desktop.js';
import { newMobile, signUp } from '../lib/learner.js';
import { introduction } from '../lib/screens.js';

const env = useDesktop();

const NUMBER_FIELD = '788123456';
const CODE_FIELD = "Shyiramo umubare w'ibanga";

async function openSignIn(session) {
  await clickText(session, introduction.next);
  await clickText(session, 'Harenge');
  await shownText(session, 'Kwinjira');
}

programTest(env, 'a new learner signs up in the program and reaches the home', async ({ launch, service }) => {
  const { session } = await launch();
  const mobile = newMobile();
  await openSignIn(session);
  await clickText(session, 'Fungura konti');
  await typeInto(session, NUMBER_FIELD, mobile.slice(3));
  await typeInto(session, 'Amazina yawe', 'Ingabire Alice');
  await clickText(session, 'Iyandike');
  await closeNotice(session, 'Byakunze', 'Umubare w’ibanga woherejwe kuri numero.');

  await waitForTexts(session, [`Shyiramo umubare w’ibanga woherejwe kuri numero ${mobile}`]);
  await typeInto(session, CODE_FIELD, service.otp);
  await clickText(session, 'Emeza');
  await closeNotice(session, 'Byakunze', 'Umubare w’ibanga wagenzuwe neza. Murakaza neza.');
  await waitForTexts(session, ['Ingabire Alice']);

  const stored = await readStorage(session);
  assert.match(stored.accessToken ?? '', /^\S+$/);
  assert.equal(stored.userInfo, JSON.stringify({ mobile, full_name: 'Ingabire Alice' }));
});

programTest(env, 'an existing learner signs in after a wrong code', async ({ launch, service }) => {
  const learner = await signUp(service, { mobile: newMobile() });
  const { session } = await launch();
  await openSignIn(session);
  await typeInto(session, NUMBER_FIELD, learner.mobile.slice(3));
  await clickText(session, 'Kwinjira');
  await closeNotice(session, 'Byakunze', "Umubare w'ibanga woherejwe kuri numero.");

  const wrong = service.otp === '000000' ? '111111' : '000000';
  const code = await typeInto(session, CODE_FIELD, wrong);
  await clickText(session, 'Emeza');
  await closeNotice(session, 'Error', 'The one-time code is wrong or has expired.');
  assert.equal(await session.cmd('GET', `/element/${code.id}/property/value`), wrong);
  assert.equal((await readStorage(session)).accessToken, undefined);

  // Erase the wrong code key by key, then type the right one.
  await typeInto(session, CODE_FIELD, `${'\uE003'.repeat(wrong.length)}${service.otp}`);
  await clickText(session, 'Emeza');
  await closeNotice(session, 'Byakunze', 'Umubare w’ibanga wagenzuwe neza.');
  await waitForTexts(session, [learner.fullName]);
  assert.match((await readStorage(session)).accessToken ?? '', /^\S+$/);
});
