// Downloads in the real desktop program: whatever starts one (a script of
// the page, an attachment in a frame), it is refused before anything is
// written, and a file of the suggested name that was there stays as it was.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { programTest, useDesktop, waitForTexts } from '../lib/desktop.js';
import { waitFor } from '../lib/net.js';
import { introduction } from '../lib/screens.js';

const env = useDesktop();

// Every folder and file under `root`, with what a write, a move or a removal changes.
function snapshot(root) {
  const entries = {};
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const full = path.join(dir, name);
      const stat = statSync(full);
      const key = path.relative(root, full);
      if (stat.isDirectory()) {
        entries[`${key}/`] = `${stat.ino} ${stat.mtimeMs}`;
        walk(full);
      } else {
        const sha = createHash('sha256').update(readFileSync(full)).digest('hex');
        entries[key] = `${stat.ino} ${stat.mtimeMs} ${stat.size} ${sha}`;
      }
    }
  };
  entries['./'] = `${statSync(root).mtimeMs}`;
  walk(root);
  return entries;
}

// One loopback page that answers every request with an attachment.
async function attachmentServer(filename) {
  const server = http.createServer((request, response) => {
    response.writeHead(200, {
      'Content-Type': 'text/plain',
      'Content-Disposition': `attachment; filename="${filename}"`,
    });
    response.end('an attachment of the frame\n');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

programTest(env, 'downloads are refused and leave the home and download folders as they were', async ({ launch }) => {
  const blobName = 'lumaso-note.txt';
  const attachmentName = 'lumaso-report.txt';
  // HOME and the XDG download folder of the program; the data folder lies beside them.
  const root = mkdtempSync(path.join(os.tmpdir(), 'lumaso-e2e-'));
  const home = path.join(root, 'home');
  const downloads = path.join(home, 'Downloads');
  mkdirSync(downloads, { recursive: true });
  mkdirSync(path.join(root, 'config'));
  writeFileSync(path.join(root, 'config', 'user-dirs.dirs'), 'XDG_DOWNLOAD_DIR="$HOME/Downloads"\n');
  for (const dir of [home, downloads]) {
    for (const name of [blobName, attachmentName]) writeFileSync(path.join(dir, name), `the learner's own ${name}\n`);
  }
  const before = snapshot(home);

  const server = await attachmentServer(attachmentName);
  try {
    const program = await launch({ dataHome: root, env: { HOME: home } });
    const { session } = program;
    await waitForTexts(session, [introduction.text]);

    await session.execute(
      `const link = document.createElement('a');
       link.href = URL.createObjectURL(new Blob(['written by the page'], { type: 'text/plain' }));
       link.download = arguments[0];
       document.body.appendChild(link);
       link.click();
       const frame = document.createElement('iframe');
       frame.style.display = 'none';
       frame.src = arguments[1] + '/report?session=secret';
       document.body.appendChild(frame);`,
      [blobName, server.url],
    );
    const lines = [blobName, attachmentName].map((name) => `refused a download: "${name}"`);
    // Either both refusals are in the log, or a download got to the folders.
    await waitFor(
      () => lines.every((line) => program.output().includes(line)) || JSON.stringify(snapshot(home)) !== JSON.stringify(before),
      { what: 'both downloads refused in the log', timeoutMs: 20000 },
    );
    assert.deepEqual(snapshot(home), before);
    const logged = program.output().split('\n').filter((line) => line.includes('download'));
    assert.equal(logged.length, 2, logged.join('\n'));
    for (const line of lines) assert.ok(logged.some((l) => l.endsWith(line)), `${line}\n${logged.join('\n')}`);

    // The learner stays on the screen, and nothing arrives later.
    await waitForTexts(session, [introduction.text]);
    assert.deepEqual(snapshot(home), before);
  } finally {
    server.close();
  }
});
