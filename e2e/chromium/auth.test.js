// The account screens in Chromium against the stand-in service: sign-up with
// the service's fixed code, sign-in of an existing learner, a refused code and
// a number without an account. Every flow starts as a learner does, at the
// introduction, and reaches sign-in through "Harenge".
import assert from 'node:assert/strict';
import { closeNotice, pageTest, readStorage, useChromium } from '../lib/chromium.js';
import { newMobile, signUp } from '../lib/learner.js';
import { introduction } from '../lib/screens.js';

const env = useChromium();

const NUMBER_FIELD = '788123456';
const CODE_FIELD = "Shyiramo umubare w'ibanga";
const HOME_SEARCH = 'Shakisha ikintu';

// Screens below the top one stay in the page, hidden; only the shown one counts.
const shown = (locator) => locator.filter({ visible: true });
const button = (page, text) => shown(page.getByText(text, { exact: true }));
const field = (page, placeholder) => shown(page.getByPlaceholder(placeholder));
const national = (mobile) => mobile.slice(3);
const path = (page) => new URL(page.url()).pathname;

async function openSignIn(page) {
  await page.at('/index.html');
  await button(page, introduction.next).click();
  await button(page, 'Harenge').click();
  await button(page, 'Kwinjira').waitFor();
}

async function confirmCode(page, mobile, code) {
  await shown(page.getByText(`Shyiramo umubare w’ibanga woherejwe kuri numero ${mobile}`, { exact: true })).waitFor();
  assert.equal(path(page), '/otp');
  await field(page, CODE_FIELD).fill(code);
  await button(page, 'Emeza').click();
}

async function expectHome(page, fullName) {
  await field(page, HOME_SEARCH).waitFor();
  await shown(page.getByText(fullName, { exact: true })).waitFor();
  assert.equal(path(page), '/');
}

pageTest(env, 'a new learner signs up with the code and reaches the home', async ({ open, service }) => {
  const page = await open();
  const mobile = newMobile();
  await openSignIn(page);
  await button(page, 'Fungura konti').click();
  await button(page, 'Iyandike').waitFor();

  await field(page, NUMBER_FIELD).fill(national(mobile));
  await field(page, 'Amazina yawe').fill('Mukamana Joy');
  await button(page, 'Iyandike').click();
  await closeNotice(page, 'Byakunze', 'Umubare w’ibanga woherejwe kuri numero.');

  await confirmCode(page, mobile, service.otp);
  await closeNotice(page, 'Byakunze', 'Umubare w’ibanga wagenzuwe neza. Murakaza neza.');
  await expectHome(page, 'Mukamana Joy');

  const stored = await readStorage(page);
  assert.match(stored.accessToken, /^\S+$/);
  assert.equal(stored.userInfo, JSON.stringify({ mobile, full_name: 'Mukamana Joy' }));
});

pageTest(env, 'an existing learner signs in with the code', async ({ open, service }) => {
  const learner = await signUp(service, { mobile: newMobile() });
  const page = await open();
  await openSignIn(page);

  // Typed key by key: the field groups the digits with blanks, the service gets digits only.
  const digits = national(learner.mobile);
  const number = field(page, NUMBER_FIELD);
  await number.pressSequentially(digits);
  assert.equal(await number.inputValue(), `${digits.slice(0, 3)} ${digits.slice(3, 6)} ${digits.slice(6)}`);
  await button(page, 'Kwinjira').click();
  await closeNotice(page, 'Byakunze', "Umubare w'ibanga woherejwe kuri numero.");

  await confirmCode(page, learner.mobile, service.otp);
  await closeNotice(page, 'Byakunze', 'Umubare w’ibanga wagenzuwe neza.');
  await expectHome(page, learner.fullName);

  const stored = await readStorage(page);
  assert.notEqual(stored.accessToken, learner.token, 'a fresh session token is stored');
  assert.equal(stored.userInfo, JSON.stringify({ mobile: learner.mobile }));
});

pageTest(env, "a wrong code shows the service's message and stays typed", async ({ open, service }) => {
  const learner = await signUp(service, { mobile: newMobile() });
  const page = await open();
  await openSignIn(page);
  await field(page, NUMBER_FIELD).fill(national(learner.mobile));
  await button(page, 'Kwinjira').click();
  await closeNotice(page, 'Byakunze', "Umubare w'ibanga woherejwe kuri numero.");

  const wrong = service.otp === '000000' ? '111111' : '000000';
  await confirmCode(page, learner.mobile, wrong);
  await closeNotice(page, 'Error', 'The one-time code is wrong or has expired.');

  assert.equal(await field(page, CODE_FIELD).inputValue(), wrong);
  assert.equal(path(page), '/otp');
  assert.equal((await readStorage(page)).accessToken, undefined);
});

pageTest(env, 'a number without an account is sent to sign-up by the notice', async ({ open }) => {
  const page = await open();
  await openSignIn(page);
  await field(page, NUMBER_FIELD).fill(national(newMobile()));
  await button(page, 'Kwinjira').click();
  await closeNotice(page, 'Ntibikunze', 'Numero ntiyabonetse, fungura konti.');
  await button(page, 'Iyandike').waitFor();
  assert.equal(path(page), '/signup');
  assert.deepEqual(await readStorage(page), {});
});
