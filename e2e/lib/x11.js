// The X display of a desktop suite as a user meets it: what the screen
// shows, the windows on it, and a mouse and keyboard that go through the X
// server (the driver's own input reaches the web view only, never a menu
// that the program pops up).
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);

/**
 * The whole screen as raw RGB, or as PNG with format 'png': unlike the
 * driver's screenshot, with what is drawn above the page.
 */
export async function screen(display, format = 'rgb') {
  const { stdout } = await run('import', ['-display', display, '-window', 'root', '-depth', '8', `${format}:-`], {
    encoding: 'buffer',
    maxBuffer: 64 * 1024 * 1024,
  });
  return stdout;
}

async function xdotool(display, args) {
  try {
    const { stdout } = await run('xdotool', args, { env: { ...process.env, DISPLAY: display } });
    return stdout;
  } catch (error) {
    if (error.code === 1 && args[0] === 'search') return ''; // no match
    throw error;
  }
}

const ids = (out) => out.split('\n').filter(Boolean);

/** The visible windows of the program: its own, and any menu or dialog it pops up. */
export const programWindows = async (display) =>
  ids(await xdotool(display, ['search', '--onlyvisible', '--class', '^lumaso$']));

/** The visible X windows titled exactly `name`. */
export const windowsNamed = async (display, name) =>
  ids(await xdotool(display, ['search', '--onlyvisible', '--name', `^${name}$`]));

/** A click of `button` (1 left, 3 right) at (x, y) of the window titled `title`, in its own pixels. */
export async function click(display, title, { x, y }, button = 1) {
  const [window] = await windowsNamed(display, title);
  if (!window) throw new Error(`no window titled "${title}"`);
  const at = [String(Math.round(x)), String(Math.round(y))];
  await xdotool(display, ['mousemove', '--window', window, ...at, 'click', String(button)]);
}

/** How many pixels differ between two screens of the same size (raw RGB). */
export function changedPixels(a, b) {
  let changed = 0;
  for (let i = 0; i + 2 < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) changed += 1;
  }
  return changed;
}

/** Keys (xdotool names) to whichever window has the keyboard, a menu included. */
export const pressKeys = (display, ...keys) => xdotool(display, ['key', ...keys]);
