// Chromium through playwright-core: Debian's browser from PATH (never a
// downloaded one), dist/ on a loopback static server, the stand-in service.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { withArtifacts } from './artifacts.js';
import { distDir } from './paths.js';
import { startFarService } from './proxy.js';
import { startRefusingFarService } from './refusing.js';
import { startService } from './service.js';
import { startStaticServer } from './static-server.js';

export function chromiumPath() {
  if (process.env.LUMASO_CHROMIUM) return process.env.LUMASO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
}

// One browser, static server and service for a test file; a fresh context
// (own storage) per test. `content` is the service's content file; with
// `delayMs` the service moves to a port of its own behind a proxy that holds
// every request that long, at the address the page was built with; with `refusals` too
// the proxy forwards through a relay that can refuse chosen requests (lib/refusing.js).
export function useChromium({ content, delayMs, refusals = false } = {}) {
  const env = {};
  before(async () => {
    if (!existsSync(path.join(distDir, 'index.html'))) {
      throw new Error(`${distDir}/index.html is missing: export the web application first (make web)`);
    }
    if (delayMs === undefined) env.service = await startService({ content });
    else Object.assign(env, await (refusals ? startRefusingFarService : startFarService)({ content, delayMs }));
    env.site = await startStaticServer(distDir);
    env.browser = await chromium.launch({ executablePath: chromiumPath(), headless: true });
  });
  after(async () => {
    await env.browser?.close();
    await env.site?.close();
    await env.proxy?.close();
    await env.relay?.close();
    await env.service?.stop();
  });
  return env;
}

// A fresh browser context at 800 x 600 whose `origin` has `storage` in
// localStorage before the first load.
export function seededContext(browser, origin, storage = {}, contextOptions = {}) {
  const localStorage = Object.entries(storage).map(([key, value]) => ({ name: key, value }));
  return browser.newContext({
    viewport: { width: 800, height: 600 },
    ...contextOptions,
    storageState: { cookies: [], origins: [{ origin, localStorage }] },
  });
}

// A test that opens its own pages: `open({ storage, context })` gives a page
// in a fresh browser context whose origin has `storage` in localStorage
// before the first load (`context` goes to newContext). The last page opened
// is photographed on failure; every context is closed after the test.
export function pageTest(env, name, body) {
  test(name, async () => {
    const contexts = [];
    let last;
    const open = async ({ storage = {}, context: contextOptions = {} } = {}) => {
      const context = await seededContext(env.browser, env.site.origin, storage, contextOptions);
      contexts.push(context);
      // Screens settle within a few seconds; a missing one should fail fast.
      context.setDefaultTimeout(10000);
      const page = await context.newPage();
      const consoleLines = [];
      page.on('console', (msg) => consoleLines.push(`${msg.type()}: ${msg.text()}`));
      page.on('pageerror', (error) => consoleLines.push(`pageerror: ${error.message}`));
      page.at = (address) => page.goto(`${env.site.origin}${address}`);
      page.consoleLines = consoleLines;
      last = page;
      return page;
    };
    try {
      await withArtifacts(
        'chromium',
        name,
        {
          capture: () => last.screenshot(),
          describe: () =>
            `url: ${last.url()}\n\nconsole:\n${last.consoleLines.join('\n')}\n\nservice:\n${env.service.output()}`,
        },
        () => body({ open, service: env.service, origin: env.site.origin }),
      );
    } finally {
      for (const context of contexts) await context.close();
    }
  });
}

export const readStorage = (page) => page.evaluate(() => ({ ...window.localStorage }));
export const writeStorage = (page, entries) =>
  page.evaluate((e) => Object.entries(e).forEach(([k, v]) => window.localStorage.setItem(k, v)), entries);

// Makes every read of the stored token throw, so the start route fails and
// the page stays on the screen of its address (the start task's failure path).
export const failTokenReads = (page) =>
  page.addInitScript(() => {
    const getItem = Storage.prototype.getItem;
    Storage.prototype.getItem = function (key) {
      if (key === 'accessToken') throw new Error('storage unavailable');
      return getItem.call(this, key);
    };
  });

// Closes the notice on show after checking its title and text.
export async function closeNotice(page, title, text) {
  const notice = page.getByTestId('notice');
  await notice.waitFor();
  assert.equal(await notice.getByText(title, { exact: true }).count(), 1, `notice title ${title}`);
  assert.equal(await notice.getByText(text, { exact: true }).count(), 1, `notice text ${text}`);
  await notice.getByText('OK', { exact: true }).click();
  await notice.waitFor({ state: 'detached' });
}
