// The question screen in the real desktop program, which has no back button of its own,
// when the service refuses the section request or never answers it: the notice, then
// the screen's back arrow opens the category.
import assert from 'node:assert/strict';
import { closeNotice, pageLocation, press, pressText, programTest, shownElement, useDesktop, waitForTexts, writeStorage } from '../lib/desktop.js';
import { catalogue } from '../lib/content.js';
import { signUp } from '../lib/learner.js';
import { playerSectionRequest } from '../lib/player.js';
import { home, introduction } from '../lib/screens.js';

const env = useDesktop({ delayMs: 50 });

const shownCategory = (session) => shownElement(
  session,
  `return [...document.querySelectorAll('[data-testid="category-share"]')].find((e) => e.getClientRects().length > 0) || null;`,
  null,
  'the category screen',
);

for (const [how, hold] of [
  ['refused with 503', (section) => (env.relay.refuses = playerSectionRequest(section))],
  ['never answered', (section) => (env.proxy.stalls = playerSectionRequest(section))],
]) {
  programTest(env, `the section request ${how}: the notice, then the back arrow opens the category`, async ({ launch, service }) => {
    const learner = await signUp(service, { fullName: 'Niyonsaba Alice' });
    const [category] = await catalogue(service, learner.token);
    const section = category.quiz_groups[0];
    const { session } = await launch();
    await waitForTexts(session, [introduction.text]);
    await writeStorage(session, { accessToken: learner.token });
    await session.navigate('lumaso://localhost/index.html');
    await waitForTexts(session, [home.greeting, learner.fullName]);
    await pressText(session, category.title);
    await shownCategory(session);

    hold(section);
    try {
      await pressText(session, section.name);
      // A stalled request ends with its 10 s time-out.
      await waitForTexts(session, ['An error occurred while fetching quiz data.'], 15000);
      await closeNotice(session, 'Error', 'An error occurred while fetching quiz data.');
    } finally {
      env.relay.refuses = null;
      env.proxy.stalls = null;
    }
    await press(session, 'quiz-back');
    await shownCategory(session);
    assert.match(await pageLocation(session), new RegExp(`/icyiciro\\?id=${category.id}(&|$)`));
    await waitForTexts(session, [section.name]);
  });
}
