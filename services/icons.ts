import { serviceHost } from './api';
import type { Load } from './dispatch';

/** How long an icon's download may take, its body included. */
export const ICON_TIMEOUT_MS = 10000;

/**
 * The text of a category icon: a plain GET with no header and no token, sent through the
 * service's queue behind the learner's own requests, and given up after `ICON_TIMEOUT_MS`
 * or when `load` (the drawing of the icon) ends.
 */
export function fetchIcon(url: string, load: Load): Promise<string> {
  return serviceHost.send({
    load,
    icon: true,
    run: async (signal) => {
      const download = new AbortController();
      const stop = () => download.abort();
      signal.addEventListener('abort', stop);
      const timer = setTimeout(stop, ICON_TIMEOUT_MS);
      try {
        const response = await fetch(url, { signal: download.signal });
        if (!response.ok) throw new Error(`The icon ${url} answered ${response.status}.`);
        return await response.text();
      } finally {
        clearTimeout(timer);
        signal.removeEventListener('abort', stop);
      }
    },
    ended: () => new Error(`The icon ${url} is no longer shown.`),
  });
}
