// The build redoes only what a change asks for: with nothing changed, a second
// `make desktop` neither exports nor compiles; a changed service address is
// exported and compiled into the program. Runs on the real build folders (a
// separate native build would cost minutes; here only the asset table is
// rebuilt) and leaves them built with the settings it found.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchProgram, startXvfb } from '../../e2e/lib/desktop.js';
import { distDir, repoRoot } from '../../e2e/lib/paths.js';

const buildDir = path.join(repoRoot, process.env.BUILD ?? 'build');
const testApiUrl = 'http://127.0.0.1:9/lumaso-build-test';
// The address of the settings in the environment, as the export resolves it.
const foundApiUrl = createRequire(import.meta.url)('../../app.config.js').expo.extra.apiUrl;

// `make desktop` on its own (not as part of an outer make), with `settings`
// over the environment; an undefined setting is unset.
function makeDesktop(settings = {}) {
  const env = { ...process.env };
  for (const name of ['MAKEFLAGS', 'MFLAGS', 'MAKELEVEL']) delete env[name];
  for (const [name, value] of Object.entries(settings)) {
    if (value === undefined) delete env[name];
    else env[name] = value;
  }
  const run = spawnSync('make', ['-C', repoRoot, 'desktop'], { env, encoding: 'utf8', maxBuffer: 1 << 26 });
  const output = `${run.stdout}${run.stderr}`;
  assert.equal(run.status, 0, `make desktop failed:\n${output}`);
  return output;
}

function files(dir) {
  if (!existsSync(dir)) return [];
  return readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => path.join(entry.parentPath ?? entry.path, entry.name));
}

// Modification time and size of every file of the export and of every output
// of the native build. CMake's records under CMakeFiles/ are left out (a build
// after a compile folds the compiler's dependency lists into them); the objects
// there are kept.
function snapshot() {
  const state = {};
  for (const file of [...files(distDir), ...files(path.join(buildDir, 'desktop'))]) {
    if (file.split(path.sep).includes('CMakeFiles') && !file.endsWith('.o')) continue;
    const { mtimeMs, size } = statSync(file);
    state[path.relative(repoRoot, file)] = `${mtimeMs} ${size}`;
  }
  return state;
}

const changedFiles = (before, now) =>
  [...new Set([...Object.keys(before), ...Object.keys(now)])].filter((file) => before[file] !== now[file]);

// The manifest is a JSON text inside the bundle, so its quotes are escaped.
const apiUrlsIn = (text) => [...new Set([...text.matchAll(/\\"apiUrl\\":\\"([^"\\]*)/g)].map((m) => m[1]))];

function exportedApiUrls() {
  const scripts = files(path.join(distDir, '_expo')).filter((file) => file.endsWith('.js'));
  return apiUrlsIn(scripts.map((file) => readFileSync(file, 'utf8')).join('\n'));
}

let xvfb;
before(async () => {
  xvfb = await startXvfb();
});
after(async () => {
  await xvfb?.stop();
});

// The addresses in the bundle that the program itself serves to its window.
async function embeddedApiUrls() {
  const program = await launchProgram({ display: xvfb.display });
  try {
    const bundle = await program.session.executeAsync(
      `const done = arguments[0];
       const script = [...document.scripts].find((s) => s.src.includes('/_expo/static/js/web/'));
       if (!script) return done(null);
       fetch(script.src).then((r) => r.text()).then(done, () => done(null));`,
    );
    assert.ok(bundle, 'the program served no bundle script to its page');
    return apiUrlsIn(bundle);
  } finally {
    await program.quit();
  }
}

test('a second make desktop with nothing changed exports nothing and compiles nothing', () => {
  makeDesktop();
  const built = snapshot();
  assert.ok(built[path.relative(repoRoot, path.join(distDir, 'index.html'))], 'the first build left no index.html');
  const output = makeDesktop();
  const changed = changedFiles(built, snapshot());
  assert.deepEqual(changed, [], `the second build changed files:\n${output}`);
});

test('a changed service address is exported and compiled into the program', async () => {
  assert.notEqual(foundApiUrl, testApiUrl);
  makeDesktop({ LUMASO_API_URL: testApiUrl });
  assert.deepEqual(exportedApiUrls(), [testApiUrl]);
  assert.deepEqual(await embeddedApiUrls(), [testApiUrl]);
});

// Also leaves the build with the settings that the test found.
test('the address set back is exported and compiled in again', async () => {
  makeDesktop({ LUMASO_API_URL: process.env.LUMASO_API_URL });
  assert.deepEqual(exportedApiUrls(), [foundApiUrl]);
  assert.deepEqual(await embeddedApiUrls(), [foundApiUrl]);
});
