// Child processes in their own process group, stopped as a group.
import { spawn } from 'node:child_process';
import { once } from 'node:events';

const live = new Set();

// Groups still running when this process ends (a failed or interrupted run)
// are killed with it, so no driver, program or service outlives the tests.
function killAll() {
  for (const pid of live) {
    try {
      process.kill(-pid, 'SIGKILL');
    } catch {
      // already gone
    }
  }
}
process.once('exit', killAll);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    killAll();
    process.exit(128 + (signal === 'SIGINT' ? 2 : signal === 'SIGTERM' ? 15 : 1));
  });
}

export function spawnGroup(command, args, { env, cwd, name = command } = {}) {
  const child = spawn(command, args, {
    cwd,
    env: { ...process.env, ...env },
    detached: true,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const log = [];
  const keep = (chunk) => {
    log.push(chunk.toString());
    if (log.length > 400) log.shift();
  };
  child.stdout.on('data', keep);
  child.stderr.on('data', keep);
  live.add(child.pid);
  child.exited = once(child, 'exit').then(([code, signal]) => {
    live.delete(child.pid);
    return { code, signal };
  });
  child.output = () => log.join('');
  child.label = name;
  return child;
}

// SIGTERM to the group, SIGKILL after `graceMs` if it is still there.
export async function stopGroup(child, graceMs = 3000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const signalGroup = (signal) => {
    try {
      process.kill(-child.pid, signal);
    } catch {
      // already gone
    }
  };
  signalGroup('SIGTERM');
  const timer = setTimeout(() => signalGroup('SIGKILL'), graceMs);
  await child.exited;
  clearTimeout(timer);
}
