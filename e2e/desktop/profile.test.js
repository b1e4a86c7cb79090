// The profile tab in the real desktop program against the stand-in service:
// a rename kept by the service and shown after a restart, the share's notice
// (the web view has no platform share), log-out followed by a restart, and
// nothing of the learner left in the page after log-out, nor after going back.
import assert from 'node:assert/strict';
import {
  clickText,
  closeNotice,
  pageText,
  programTest,
  readStorage,
  shownInput,
  typeInto,
  useDesktop,
  waitForStoredOnDisk,
  waitForTexts,
  writeStorage,
} from '../lib/desktop.js';
import { expectLearnerGone, PAGE_HOLDS, signUp } from '../lib/learner.js';
import { waitFor } from '../lib/net.js';
import { shareUrl } from '../lib/paths.js';
import { introduction, profile, signIn } from '../lib/screens.js';

const env = useDesktop();

const initials = (session) =>
  session.execute('const e = document.querySelector(\'[data-testid="profile-initials"]\'); return e && e.textContent;');
const expectInitials = (session, text) =>
  waitFor(async () => (await initials(session)) === text, { what: `the initials "${text}"`, timeoutMs: 20000 });

// A program whose data folder keeps the learner's token, on the profile tab.
async function openProfile(launch, service, fullName) {
  const learner = await signUp(service, { fullName });
  const program = await launch();
  await waitForTexts(program.session, [introduction.text]);
  await writeStorage(program.session, { accessToken: learner.token });
  await waitForStoredOnDisk(program, learner.token);
  await program.session.navigate('lumaso://localhost/index.html');
  await waitForTexts(program.session, [learner.fullName]);
  await clickText(program.session, 'Umwirondoro');
  return { ...program, learner };
}

// The share and log-out panel rises into place from under the tab bar; in the 800 x 600
// window the learner scrolls the profile to bring "Gusohoka" above the bar.
const panelSettled = (session) =>
  waitFor(
    () =>
      session.execute(
        `const label = [...document.querySelectorAll('div')].find((e) => e.childElementCount === 0 && e.textContent === arguments[0]);
         if (label) label.scrollIntoView({ block: 'center' });
         const r = label && label.getBoundingClientRect();
         return !!r && document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2) === label;`,
        [profile.logOut],
      ),
    { what: 'the share and log-out panel in place' },
  );

async function restart(launch, program) {
  await program.quit({ removeData: false });
  return launch({ dataHome: program.dataHome });
}

programTest(env, 'a rename is kept by the service and shown after a restart', async ({ launch, service }) => {
  const first = await openProfile(launch, service, 'Ingabire Alice');
  await expectInitials(first.session, 'IA');
  await waitForTexts(first.session, [first.learner.mobile]);

  const field = await shownInput(first.session, profile.nameField);
  const typed = await first.session.cmd('GET', `/element/${field.id}/property/value`);
  await typeInto(first.session, profile.nameField, `${'\uE003'.repeat(typed.length)}Uwera`);
  await clickText(first.session, profile.confirm);
  await waitForTexts(first.session, ['Byakunze', 'Profile updated successfully.']);
  await clickText(first.session, 'OK');
  await expectInitials(first.session, 'U');
  const res = await fetch(`${service.url}/api/user/profile`, { headers: { Authorization: `Bearer ${first.learner.token}` } });
  assert.equal((await res.json()).data.full_name, 'Uwera');

  const second = await restart(launch, first);
  await waitForTexts(second.session, ['Uwera']);
  await clickText(second.session, 'Umwirondoro');
  await expectInitials(second.session, 'U');
});

programTest(env, 'share gives its notice with the address; log-out then a restart opens the introduction', async ({ launch, service }) => {
  const first = await openProfile(launch, service, 'Ingabire Alice');
  assert.equal(await first.session.execute('return typeof navigator.share;'), 'undefined');
  await panelSettled(first.session);
  await clickText(first.session, profile.share);
  await closeNotice(first.session, 'Sangiza Inshuti', `Link copied: ${shareUrl}`);
  // the web view refuses the page a clipboard read: a paste into the name field shows what it holds
  const field = await shownInput(first.session, profile.nameField);
  const typed = await first.session.cmd('GET', `/element/${field.id}/property/value`);
  await typeInto(first.session, profile.nameField, `${'\uE003'.repeat(typed.length)}\uE009v\uE000`);
  assert.equal(await first.session.cmd('GET', `/element/${field.id}/property/value`), shareUrl);

  await clickText(first.session, profile.logOut);
  await waitForTexts(first.session, [signIn.primary]);
  assert.deepEqual(await readStorage(first.session), {});
  // WebKit writes the page's storage to disk in order, a moment later: once a value set
  // after the log-out is on disk, so is the emptied storage.
  const marker = { 'e2e-after-log-out': `${Date.now()}` };
  await writeStorage(first.session, marker);
  await waitForStoredOnDisk(first, marker['e2e-after-log-out']);

  const second = await restart(launch, first);
  await waitForTexts(second.session, [introduction.text]);
  assert.deepEqual(await readStorage(second.session), marker, 'nothing of the learner is stored');
  assert.ok(!(await pageText(second.session)).includes(first.learner.fullName));
});

programTest(env, 'after log-out nothing of the learner stays in the page, nor comes back by going back', async ({ launch, service }) => {
  const { session, learner } = await openProfile(launch, service, 'Ingabire Alice');
  await waitForTexts(session, [learner.mobile]);
  await panelSettled(session);
  await clickText(session, profile.logOut);
  await waitForTexts(session, [signIn.primary]);
  const holds = () => session.execute(`return ${PAGE_HOLDS};`);
  await expectLearnerGone(holds, learner, 'signed out');
  await session.execute('history.back();');
  // whatever going back opens settles within a few seconds
  await expectLearnerGone(holds, learner, 'gone back', 3000);
});
