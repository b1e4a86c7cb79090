// Locations and addresses shared by both suites.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const distDir = process.env.LUMASO_DIST_DIR ?? path.join(repoRoot, 'dist');
export const programPath =
  process.env.LUMASO_PROGRAM ?? path.join(repoRoot, process.env.BUILD ?? 'build', 'desktop', 'lumaso');
export const serviceDir = path.join(repoRoot, 'service');
export const artifactsDir = path.join(repoRoot, 'e2e', 'artifacts');

// The service address compiled into dist/ at export time (scripts/build-web.sh).
export const apiUrl = (process.env.LUMASO_API_URL ?? 'http://127.0.0.1:8787').replace(/\/$/, '');

// The public address that the profile shares, compiled in the same way.
export const shareUrl = process.env.LUMASO_SHARE_URL || 'https://lumaso.app';

// The one-time code that the stand-in service accepts during the tests.
export const devOtp = '123456';
