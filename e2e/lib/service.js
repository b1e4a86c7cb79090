// Starts the stand-in service (service/) on the address that dist/ was built
// with, with an in-memory database and a fixed one-time code; `content` names
// a content file that replaces the sample catalogue (LUMASO_SERVICE_CONTENT).
import path from 'node:path';
import { apiUrl, devOtp, serviceDir } from './paths.js';
import { isListening, waitFor } from './net.js';
import { spawnGroup, stopGroup } from './process.js';

export async function startService({ url = apiUrl, otp = devOtp, content } = {}) {
  const { hostname, port } = new URL(url);
  const portNumber = Number(port || 80);
  if (await isListening(portNumber, hostname)) {
    throw new Error(
      `${url} is already in use by another process; the end-to-end tests need it for their own ` +
        'stand-in service (stop the other one, e.g. a running `make run`, and try again)',
    );
  }
  const child = spawnGroup('npm', ['--prefix', serviceDir, 'run', '--silent', 'start'], {
    name: 'service',
    env: {
      LUMASO_SERVICE_PORT: String(portNumber),
      LUMASO_SERVICE_DB: ':memory:',
      LUMASO_DEV_OTP: otp,
      // The service runs in its own folder: a relative name is taken from ours.
      ...(content === undefined ? {} : { LUMASO_SERVICE_CONTENT: path.resolve(content) }),
    },
  });
  let exited = false;
  child.exited.then(() => (exited = true));
  try {
    await waitFor(
      async () => {
        if (exited) throw new Error(`the service exited early:\n${child.output()}`);
        const res = await fetch(`${url}/api/auth/me`);
        return res.status > 0;
      },
      { timeoutMs: 30000, what: `the stand-in service at ${url}` },
    );
  } catch (error) {
    await stopGroup(child);
    throw error;
  }
  return {
    url,
    otp,
    output: () => child.output(),
    stop: () => stopGroup(child),
  };
}
