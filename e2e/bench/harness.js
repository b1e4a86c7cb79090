// The Chromium side of the screen benchmarks: dist/ on a loopback static
// server, the stand-in service with a generated catalogue, Debian's Chromium,
// and in-page timing of a screen against a bare fetch of the same requests.
// With the argument "remote" the service sits behind a proxy that holds every
// request REMOTE_DELAY_MS, at the address the page was built with.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumPath, seededContext } from '../lib/chromium.js';
import { signUp } from '../lib/learner.js';
import { apiUrl, distDir } from '../lib/paths.js';
import { startFarService } from '../lib/proxy.js';
import { startService } from '../lib/service.js';
import { startStaticServer } from '../lib/static-server.js';
import { writeContentFile } from './content.js';

export const REMOTE = process.argv.includes('remote');
export const REMOTE_DELAY_MS = 50;
// A remote run takes some ten seconds a screen, so remote mode makes fewer.
export const RUNS = Number(process.env.LUMASO_BENCH_RUNS || (REMOTE ? 4 : 15));
// A screen that has not shown its loaded state by then is taken as missing.
const SHOWN_TIMEOUT_MS = 20000;

export async function startBench(content) {
  if (!existsSync(path.join(distDir, 'index.html'))) {
    throw new Error(`${distDir}/index.html is missing: export the web application first (make web)`);
  }
  const contentFile = writeContentFile(content);
  const env = { contentFile };
  try {
    if (REMOTE) Object.assign(env, await startFarService({ content: contentFile.file, delayMs: REMOTE_DELAY_MS }));
    else env.service = await startService({ content: contentFile.file });
    env.site = await startStaticServer(distDir);
    env.browser = await chromium.launch({ executablePath: chromiumPath(), headless: true });
    env.learner = await signUp(env.service);
  } catch (error) {
    await stopBench(env);
    throw error;
  }
  return env;
}

export async function stopBench(env) {
  await env.browser?.close();
  await env.site?.close();
  await env.proxy?.close();
  await env.service?.stop();
  env.contentFile.remove();
}

// Counters the figures below read: storage reads and React commits (through the
// hook that React reports commits to), and room for every request's timing.
function instrument() {
  performance.setResourceTimingBufferSize(1e6);
  const counts = { storageReads: 0, commits: 0 };
  window.__lumasoBench = counts;
  const getItem = Storage.prototype.getItem;
  Storage.prototype.getItem = function (key) {
    counts.storageReads += 1;
    return getItem.call(this, key);
  };
  window.__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    supportsFiber: true,
    renderers: new Map(),
    inject: () => 1,
    checkDCE() {},
    onScheduleFiberRoot() {},
    onCommitFiberRoot: () => (counts.commits += 1),
    onCommitFiberUnmount() {},
    onPostCommitFiberRoot() {},
  };
}

// A page of a new context, signed in as the learner as the home leaves it
// (token and user id stored), on the home with its catalogue loaded.
export async function openHome(env, readyText) {
  const { token, id } = env.learner;
  const context = await seededContext(env.browser, env.site.origin, { accessToken: token, userId: String(id) });
  context.setDefaultTimeout(SHOWN_TIMEOUT_MS);
  await context.addInitScript(instrument);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const home = async () => {
    await page.goto(`${env.site.origin}/`);
    await page.getByText(readyText, { exact: true }).filter({ visible: true }).first().waitFor();
    await page.waitForTimeout(300);
  };
  await home();
  return { page, cdp, home, close: () => context.close() };
}

// The main thread's busy time so far (all its tasks), in ms.
async function busyMs(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value * 1000;
}

// The service requests since `since` (page time), split into the list request
// (whose address contains `listPart`) and the response lookups.
function phases({ since, until, apiUrl: api, listPart }) {
  const requests = performance
    .getEntriesByType('resource')
    .filter((e) => e.name.startsWith(`${api}/api/`) && e.startTime >= since);
  const list = requests.find((e) => e.name.includes(listPart));
  const lookups = requests.filter((e) => e.name.includes('/api/content/response'));
  if (!list || lookups.length === 0) return { requests: requests.length };
  const firstLookup = Math.min(...lookups.map((e) => e.startTime));
  const lastAnswer = Math.max(...lookups.map((e) => e.responseEnd));
  return {
    requests: requests.length,
    beforeList: list.startTime - since,
    list: list.responseEnd - list.startTime,
    betweenListAndLookups: firstLookup - list.responseEnd,
    lookups: lastAnswer - firstLookup,
    afterLookups: until - lastAnswer,
  };
}

// Presses `target` and times, in the page, from the press to the moment every
// one of `selectors` is in the document. `cold` empties the browser's caches
// first (the preflight answers among them).
export async function timeScreen(session, { target, selectors, listPart, cold, timeoutMs = SHOWN_TIMEOUT_MS }) {
  const { page, cdp } = session;
  if (cold) await cdp.send('Network.clearBrowserCache');
  await page.evaluate(
    ({ selectors: wanted, timeoutMs }) => {
      const bench = window.__lumasoBench;
      bench.storageReads = 0;
      bench.commits = 0;
      bench.shown = new Promise((resolve, reject) => {
        let pressedAt = null;
        addEventListener('click', () => (pressedAt ??= performance.now()), { capture: true, once: true });
        const observer = new MutationObserver(() => {
          if (pressedAt === null || !wanted.every((s) => document.querySelector(s))) return;
          observer.disconnect();
          resolve({ pressedAt, shownAt: performance.now() });
        });
        observer.observe(document, { childList: true, subtree: true, attributes: true, attributeFilter: ['data-testid'] });
        setTimeout(() => reject(new Error(`not shown within ${timeoutMs} ms: ${wanted.join(' ')}`)), timeoutMs);
      });
    },
    { selectors, timeoutMs },
  );
  const busyBefore = await busyMs(cdp);
  await page.getByText(target, { exact: true }).filter({ visible: true }).first().click();
  const { pressedAt, shownAt } = await page.evaluate(() => window.__lumasoBench.shown);
  const busy = (await busyMs(cdp)) - busyBefore;
  const counts = await page.evaluate(() => ({ ...window.__lumasoBench }));
  const split = await page.evaluate(phases, { since: pressedAt, until: shownAt, apiUrl, listPart });
  return {
    ms: shownAt - pressedAt,
    busy,
    storageReads: counts.storageReads,
    commits: counts.commits,
    ...split,
  };
}

// The floor: in the same page, a bare fetch of the list request, then every
// response lookup at once, each answer read as JSON. `questionIds` picks the
// questions out of the list answer's data.
export async function timeFloor(session, { listPath, groupsOf, cold }) {
  const { page, cdp } = session;
  if (cold) await cdp.send('Network.clearBrowserCache');
  const busyBefore = await busyMs(cdp);
  const result = await page.evaluate(
    async ({ api, token, userId, path: list, groupsKey }) => {
      const headers = { Authorization: `Bearer ${token}` };
      const get = async (address) => (await fetch(api + address, { headers })).json();
      const start = performance.now();
      const { data } = await get(list);
      const ids = data[groupsKey].flatMap((group) => (group.questions ?? []).map((question) => question.id));
      await Promise.all(
        ids.map((id) =>
          get(`/api/content/response?select=question,selected_option&filter={"question_id":${id},"user_id":${userId}}`),
        ),
      );
      return { start, end: performance.now() };
    },
    { api: apiUrl, token: session.token, userId: session.userId, path: listPath, groupsKey: groupsOf },
  );
  const busy = (await busyMs(cdp)) - busyBefore;
  const split = await page.evaluate(phases, {
    since: result.start,
    until: result.end,
    apiUrl,
    listPart: listPath.split('?')[0],
  });
  return { ms: result.end - result.start, busy, ...split };
}

// One run: a fresh context on the home; the screen and the floor with empty
// caches, then both again with the preflight answers cached (the home opened
// anew, so the screen is new too): both warm timings find the preflight
// answers that the cold pair left.
export async function measureRun(env, { readyText, screen, floor }, floorFirst = false) {
  const session = await openHome(env, readyText);
  session.token = env.learner.token;
  session.userId = String(env.learner.id);
  try {
    // Half of the runs time the floor first, so that neither side gains from going second.
    const both = async (cold) => {
      const result = {};
      if (floorFirst) result.floor = await timeFloor(session, { ...floor, cold });
      result.screen = await timeScreen(session, { ...screen, cold });
      result.check = await screen.check?.(session.page);
      if (!floorFirst) result.floor = await timeFloor(session, { ...floor, cold });
      return result;
    };
    const cold = await both(true);
    await session.home();
    const warm = await both(false);
    return { cold, warm, check: cold.check ?? warm.check };
  } finally {
    await session.close();
  }
}

// ---- figures ----

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

const fixed = (value, digits) => (Number.isFinite(value) ? value.toFixed(digits) : '-');

// "median [min-max]" of a list of numbers.
export function spread(values, digits = 0) {
  if (values.length === 0) return '-';
  return `${fixed(median(values), digits)} [${fixed(Math.min(...values), digits)}-${fixed(Math.max(...values), digits)}]`;
}

export const pad = (text, width) => String(text).padEnd(width);

// Where the service was: on loopback, or behind the delaying proxy.
export const distance = () => (REMOTE ? `through a proxy holding each request ${REMOTE_DELAY_MS} ms` : 'on loopback');

// Whether every number shown was right in every run (`check` gives null when it was).
export function rightness(runs) {
  const wrong = runs.map((run) => run.check).filter(Boolean);
  if (wrong.length === 0) return `every number right in all ${runs.length} runs`;
  return `WRONG numbers in ${wrong.length} of ${runs.length} runs: ${wrong[0]}`;
}

// The median ratio of one mode against its target, met only with every number of that mode right.
export function verdict(runs, mode, target) {
  const ratio = median(collect(runs, mode).ratio);
  const right = runs.every((run) => !run[mode].check);
  const met = ratio <= target && right;
  return `${met ? 'met' : 'MISSED'} (${ratio.toFixed(2)}${right ? '' : ', numbers wrong'})`;
}

// The per-run figures of one mode ("cold" or "warm") as lists.
export function collect(runs, mode) {
  const pick = (side, key) => runs.map((run) => run[mode][side][key]);
  return {
    screen: pick('screen', 'ms'),
    floor: pick('floor', 'ms'),
    ratio: runs.map((run) => run[mode].screen.ms / run[mode].floor.ms),
    pick,
  };
}

const PHASES = [
  ['beforeList', 'press to list request'],
  ['list', 'list request'],
  ['betweenListAndLookups', 'list answer to first lookup'],
  ['lookups', 'lookups, first sent to last answered'],
  ['afterLookups', 'last answer to shown'],
];

// Where the time of the screen and of the floor goes, medians in ms.
export function printBreakdown(runs, mode, indent = '    ') {
  const { pick } = collect(runs, mode);
  const line = (label, screen, floor) => console.log(`${indent}${pad(label, 40)}${pad(screen, 12)}${floor}`);
  line('', 'screen', 'floor');
  for (const [key, label] of PHASES) line(label, fixed(median(pick('screen', key)), 1), fixed(median(pick('floor', key)), 1));
  line('main thread busy', fixed(median(pick('screen', 'busy')), 1), fixed(median(pick('floor', 'busy')), 1));
  line('service requests', median(pick('screen', 'requests')), median(pick('floor', 'requests')));
  line('storage reads', median(pick('screen', 'storageReads')), 0);
  line('React commits', median(pick('screen', 'commits')), 0);
}
