// Screenshots into e2e/artifacts/ (kept by CI in its log through the printed
// path). LUMASO_E2E_SHOTS=1 keeps one of every test, not only of failures.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { artifactsDir } from './paths.js';

export const keepAllShots = process.env.LUMASO_E2E_SHOTS === '1';

export function artifactPath(suite, testName, ext = 'png') {
  mkdirSync(artifactsDir, { recursive: true });
  const slug = testName.replace(/[^A-Za-z0-9]+/g, '-').replace(/^-|-$/g, '').slice(0, 80);
  return path.join(artifactsDir, `${suite}-${slug}.${ext}`);
}

// Runs `body`; on failure (or always with LUMASO_E2E_SHOTS=1) saves what
// `capture` gives (PNG bytes) plus any text `describe` gives, and prints the paths.
export async function withArtifacts(suite, testName, { capture, describe }, body) {
  let failure;
  try {
    await body();
  } catch (error) {
    failure = error;
  }
  if (failure || keepAllShots) {
    try {
      const file = artifactPath(suite, testName);
      writeFileSync(file, await capture());
      console.log(`${failure ? 'failure screenshot' : 'screenshot'}: ${path.relative(process.cwd(), file)}`);
    } catch (error) {
      console.log(`no screenshot for "${testName}": ${error.message}`);
    }
    if (failure && describe) {
      try {
        const file = artifactPath(suite, testName, 'log');
        writeFileSync(file, await describe());
        console.log(`failure log: ${path.relative(process.cwd(), file)}`);
      } catch {
        // the log is a courtesy; the failure itself is reported below
      }
    }
  }
  if (failure) throw failure;
}
