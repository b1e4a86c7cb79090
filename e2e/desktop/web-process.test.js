// A web process of the real desktop program that ends, as a crash or the
// kernel's out-of-memory killer ends it: the shell says so in its log and
// starts the application again, so the window answers instead of staying
// on its last frame. A page that keeps ending is not loaded forever.
// The driver ends its session with the page's process, so after the first
// end the test sees the window through the X server, as a learner does.
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { programTest, useDesktop, waitForTexts } from '../lib/desktop.js';
import { waitFor } from '../lib/net.js';
import { introduction } from '../lib/screens.js';
import { changedPixels, click, screen } from '../lib/x11.js';

const env = useDesktop();

const ENDED = 'window main: the web process crashed';
const endLines = (program) =>
  program
    .output()
    .split('\n')
    .filter((l) => l.includes('the web process'))
    .map((l) => l.slice(l.indexOf('window main')));

// Ends every web process of the program; gives the pids it ended.
function endWebProcesses(program) {
  const ended = program.webProcesses();
  assert.ok(ended.length > 0, 'the program has a web process');
  for (const pid of ended) process.kill(pid, 'SIGKILL');
  return ended;
}

// Pixels that are not grey: the application's colours. A plain page of
// black text on white, and the screen around the window, have none.
function coloured(rgb) {
  let count = 0;
  for (let i = 0; i + 2 < rgb.length; i += 3) if (rgb[i] !== rgb[i + 1] || rgb[i + 1] !== rgb[i + 2]) count += 1;
  return count;
}

// The introduction as the screen shows it, once it is drawn and holds still.
async function introductionScreen(program) {
  await waitForTexts(program.session, [introduction.text, introduction.next]);
  let last = await screen(env.xvfb.display);
  return waitFor(
    async () => {
      const next = await screen(env.xvfb.display);
      const still = changedPixels(next, last) === 0 && coloured(next) > 100000;
      last = next;
      return still && next;
    },
    { what: 'the introduction drawn on the screen', intervalMs: 300 },
  );
}

// A new web process, and the screen shows the introduction again (all but a
// few pixels, such as a fading scroll bar).
async function introductionAgain(program, ended, shown) {
  await waitFor(() => program.webProcesses().some((pid) => !ended.includes(pid)), { what: 'a new web process' });
  await waitFor(async () => changedPixels(await screen(env.xvfb.display), shown) < 1000, {
    what: 'the introduction on the screen again',
  });
}

programTest(env, 'the application comes back after its web process ended', async ({ launch }) => {
  const program = await launch();
  const shown = await introductionScreen(program);
  const next = await program.session.execute(
    `const button = [...document.querySelectorAll('div, span')].find((e) => e.childElementCount === 0 &&
       e.textContent === arguments[0] && e.getClientRects().length > 0).getBoundingClientRect();
     return { x: button.x + button.width / 2, y: button.y + button.height / 2 };`,
    [introduction.next],
  );

  await introductionAgain(program, endWebProcesses(program), shown);
  // It answers a press on "Gukomeza →": the first topic replaces the introduction
  // (pressed again if the page was not ready for the first).
  const { display } = env.xvfb;
  await waitFor(
    async () => {
      await click(display, 'Lumaso', next);
      await sleep(1500);
      return changedPixels(await screen(display), shown) > 100000;
    },
    { what: 'the first topic after a press', timeoutMs: 10000, intervalMs: 0 },
  );
  assert.deepEqual(endLines(program), [`${ENDED}; the application starts again`], program.output());
});

programTest(env, 'a web process that ends again and again is not started forever', async ({ launch }) => {
  const program = await launch();
  const shown = await introductionScreen(program);
  await introductionAgain(program, endWebProcesses(program), shown);
  await introductionAgain(program, endWebProcesses(program), shown);
  endWebProcesses(program);

  const stopped = `${ENDED}, 3 times within 60 s; the application does not start again`;
  await waitFor(() => endLines(program).includes(stopped), { what: 'the stop in the log' });
  // The window says so on a plain page, black on white, in place of the
  // coloured introduction.
  await waitFor(async () => coloured(await screen(env.xvfb.display)) === 0, { what: 'the plain page' });
  // No further start: two lines of starting again, one of the stop.
  await sleep(3000);
  const again = `${ENDED}; the application starts again`;
  assert.deepEqual(endLines(program), [again, again, stopped], program.output());
});
