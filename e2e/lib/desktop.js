// The real desktop program (build/desktop/lumaso) driven by WebKitWebDriver
// under its own Xvfb, with web-view automation switched on by LUMASO_AUTOMATION
// and a temporary data folder per program. (WEBKIT_DISABLE_COMPOSITING_MODE
// is left unset: with it the driver's screenshot command never answers.)
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { withArtifacts } from './artifacts.js';
import { freePort, waitFor } from './net.js';
import { programPath } from './paths.js';
import { descendants, spawnGroup, stopGroup } from './process.js';
import { startRefusingFarService } from './refusing.js';
import { startService } from './service.js';
import { ELEMENT, Element, newSession } from './webdriver.js';

const driverBinary = process.env.LUMASO_WEBDRIVER ?? 'WebKitWebDriver';

// Xvfb on a display number it picks itself (-displayfd), so parallel runs
// and a developer's own display never collide.
export async function startXvfb() {
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  process.once('exit', () => child.kill('SIGKILL'));
  let errors = '';
  child.stderr.on('data', (d) => (errors += d));
  const display = await new Promise((resolve, reject) => {
    let out = '';
    child.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve(`:${out.trim()}`);
    });
    child.once('exit', (code) => reject(new Error(`Xvfb exited (${code}): ${errors}`)));
    child.once('error', reject);
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  return {
    display,
    stop: async () => {
      if (child.exitCode === null) child.kill('SIGTERM');
      await exited;
    },
  };
}

function startDriver(display, home, env) {
  return freePort().then((port) => ({
    url: `http://127.0.0.1:${port}`,
    child: spawnGroup(driverBinary, [`--port=${port}`], {
      name: 'WebKitWebDriver',
      env: {
        DISPLAY: display,
        LUMASO_AUTOMATION: '1',
        XDG_DATA_HOME: path.join(home, 'data'),
        XDG_CACHE_HOME: path.join(home, 'cache'),
        XDG_CONFIG_HOME: path.join(home, 'config'),
        NO_AT_BRIDGE: '1',
        ...env,
      },
    }),
  }));
}

// Starts a driver whose environment the program inherits, then a session
// that opens the program. `dataHome` may be given to reuse a data folder;
// `env` adds to (or overrides) the program's environment.
// Now and then the driver fails to attach to a fresh program ("session not
// created"); that start is retried with a new driver.
export async function launchProgram({ display, dataHome, env, keepData = false, waitForShell = true } = {}) {
  const home = dataHome ?? mkdtempSync(path.join(os.tmpdir(), 'lumaso-e2e-'));
  const removeHome = () => {
    if (!dataHome && !keepData) rmSync(home, { recursive: true, force: true });
  };
  let driver;
  let session;
  for (let attempt = 1; ; attempt += 1) {
    driver = await startDriver(display, home, env);
    try {
      await waitFor(async () => (await fetch(`${driver.url}/status`)).ok, { what: 'WebKitWebDriver' });
      session = await newSession(driver.url, {
        'webkitgtk:browserOptions': { binary: programPath, args: ['--automation'] },
      });
      break;
    } catch (error) {
      await stopGroup(driver.child);
      if (error.code === 'session not created' && attempt < 3) {
        console.log(`retrying the program start (${error.message})`);
        continue;
      }
      removeHome();
      throw new Error(`${error.message}\n--- driver output:\n${driver.child.output()}`);
    }
  }
  try {
    if (waitForShell) {
      await waitFor(
        () => session.execute('return document.readyState === "complete" && !!document.getElementById("root");'),
        { what: 'the page shell in the program window' },
      );
    }
  } catch (error) {
    await session.delete().catch(() => {});
    await stopGroup(driver.child);
    removeHome();
    throw error;
  }
  return {
    session,
    dataHome: home,
    output: () => driver.child.output(),
    // The pids of the program's web processes (WebKitWebProcess).
    webProcesses: () =>
      descendants(driver.child.pid)
        .filter((p) => p.command.split(' ')[0].endsWith('/WebKitWebProcess'))
        .map((p) => p.pid),
    // Ends the session (the driver closes the program), then the driver.
    quit: async ({ removeData = !dataHome && !keepData } = {}) => {
      try {
        await session.delete();
      } catch {
        // the program may already be gone
      }
      await stopGroup(driver.child);
      if (removeData) rmSync(home, { recursive: true, force: true });
    },
  };
}

// One Xvfb and one service for a test file; with `delayMs`, the service far away and able
// to refuse chosen requests, as `useChromium({ delayMs, refusals: true })` gives it.
export function useDesktop({ delayMs } = {}) {
  const env = {};
  before(async () => {
    if (!existsSync(programPath)) throw new Error(`${programPath} is missing: build it first (make desktop)`);
    env.xvfb = await startXvfb();
    if (delayMs === undefined) env.service = await startService();
    else Object.assign(env, await startRefusingFarService({ delayMs }));
  });
  after(async () => {
    await env.proxy?.close();
    await env.relay?.close();
    await env.service?.stop();
    await env.xvfb?.stop();
  });
  env.launch = (options = {}) => launchProgram({ display: env.xvfb.display, ...options });
  return env;
}

// A test with programs of its own: `launch` opens one (with a fresh data
// folder unless given one); each is closed after the test, and the last one
// launched is photographed on failure.
export function programTest(env, name, body) {
  test(name, async () => {
    const programs = [];
    const launch = async (options) => {
      const program = await env.launch({ keepData: true, ...options });
      programs.push(program);
      return program;
    };
    const last = () => programs.at(-1);
    try {
      await withArtifacts(
        'desktop',
        name,
        {
          capture: () => {
            if (!last()) throw new Error('no program was running');
            return last().session.screenshot();
          },
          describe: async () =>
            !last()
              ? `service:\n${env.service.output()}`
              : `url: ${await last().session.url().catch((e) => e.message)}\n\nprogram:\n${last().output()}\n\nservice:\n${env.service.output()}`,
        },
        () => body({ launch, service: env.service }),
      );
    } finally {
      const homes = new Set(programs.map((p) => p.dataHome));
      for (const program of programs) await program.quit({ removeData: false });
      for (const home of homes) rmSync(home, { recursive: true, force: true });
    }
  });
}

export const readStorage = (session) => session.execute('return Object.assign({}, window.localStorage);');
export const writeStorage = (session, entries) =>
  session.execute('for (const [k, v] of Object.entries(arguments[0])) window.localStorage.setItem(k, v);', [entries]);
export const pageText = (session) => session.execute('return document.body ? document.body.innerText : "";');
// WebKit writes localStorage to its database in the data folder a moment
// after the page sets it; a program closed before that loses the write. Waits
// until `value` is in that database (stored as UTF-16), so a next start finds it.
export function waitForStoredOnDisk(program, value, timeoutMs = 10000) {
  const needle = Buffer.from(value, 'utf16le');
  const dataDir = path.join(program.dataHome, 'data');
  return waitFor(
    () =>
      readdirSync(dataDir).some((app) => {
        const dir = path.join(dataDir, app, 'localstorage');
        if (!existsSync(dir)) return false;
        return readdirSync(dir).some((file) => readFileSync(path.join(dir, file)).includes(needle));
      }),
    { timeoutMs, what: 'the stored value in the data folder' },
  );
}

// All text in the page, hidden screens included.
export const pageContent = (session) => session.execute('return document.body ? document.body.textContent : "";');
export const pageLocation = (session) => session.execute('return window.location.href;');

// Waits until the page's visible text holds every one of `texts`.
export function waitForTexts(session, texts, timeoutMs = 20000) {
  return waitFor(
    async () => {
      const text = await pageText(session);
      return texts.every((t) => text.includes(t)) && text;
    },
    { timeoutMs, what: `the texts ${JSON.stringify(texts)} in the program window` },
  );
}

// Screens below the top one stay in the page, hidden: these find only what is on show.
const SHOWN_TEXT = `return [...document.querySelectorAll('div, span')].find(
  (e) => e.childElementCount === 0 && e.textContent === arguments[0] && e.getClientRects().length > 0) || null;`;
const SHOWN_INPUT = `return [...document.querySelectorAll('input')].find(
  (e) => e.placeholder === arguments[0] && e.getClientRects().length > 0) || null;`;

/** The element that `script` (called with `arg`) returns, once it returns one. */
export async function shownElement(session, script, arg, what, timeoutMs = 20000) {
  const found = await waitFor(() => session.execute(script, [arg]), { what, timeoutMs });
  return new Element(session, found[ELEMENT]);
}

/** The shown leaf element whose text is exactly `text`. */
export const shownText = (session, text) => shownElement(session, SHOWN_TEXT, text, `the text "${text}"`);

/** The shown input with this placeholder. */
export const shownInput = (session, placeholder) =>
  shownElement(session, SHOWN_INPUT, placeholder, `the field "${placeholder}"`);

export const clickText = async (session, text) => (await shownText(session, text)).click();

/** Types into the shown field with this placeholder; gives the field. */
export async function typeInto(session, placeholder, text) {
  const input = await shownInput(session, placeholder);
  await session.cmd('POST', `/element/${input.id}/value`, { text });
  return input;
}

// Clicks the shown element that `find` names, scrolled to the middle of the window
// first, so that the player's button bar or the home's tab bar does not cover it.
async function pressShown(session, find, what) {
  const script = `const e = [...document.querySelectorAll(arguments[0].selector)].find(
      (e) => e.getClientRects().length > 0 && (arguments[0].text === undefined || (e.childElementCount === 0 && e.textContent === arguments[0].text)));
    if (e) e.scrollIntoView({ block: 'center' });
    return e || null;`;
  await (await shownElement(session, script, find, what)).click();
}
export const press = (session, testId) =>
  pressShown(session, { selector: `[data-testid="${testId}"]` }, `the element "${testId}"`);
export const pressText = (session, text) => pressShown(session, { selector: 'div, span', text }, `the text "${text}"`);

/** Waits for a notice with this title and text, presses its "OK" and waits for it to close. */
export async function closeNotice(session, title, text) {
  await waitForTexts(session, [title, text]);
  await clickText(session, 'OK');
  await waitFor(() => session.execute('return !document.querySelector(\'[data-testid="notice"]\');'), {
    what: 'the notice to close',
  });
}
