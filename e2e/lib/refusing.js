// A service that refuses chosen requests: between the far proxy (lib/proxy.js) and the
// stand-in, a relay that answers a request its `refuses` test holds true for with 503
// and the service's own cross-origin headers, as a service that is overloaded does.
// Preflights always pass, so the page reads the refusal's status.
import http from 'node:http';
import { freePort } from './net.js';
import { startDelayProxy } from './proxy.js';
import { startService } from './service.js';

async function startRefusingRelay(target) {
  const url = `http://127.0.0.1:${await freePort()}`;
  const relay = { url, refuses: null };
  const server = http.createServer((req, res) => {
    const out = http.request(new URL(req.url, target), { method: req.method, headers: req.headers }, (answer) => {
      if (req.method === 'OPTIONS' || !relay.refuses?.(req)) {
        res.writeHead(answer.statusCode, answer.headers);
        answer.pipe(res);
        return;
      }
      answer.resume();
      const headers = { ...answer.headers, 'content-type': 'application/json' };
      delete headers['content-length'];
      res.writeHead(503, headers);
      res.end(JSON.stringify({ message: 'Service Unavailable' }));
    });
    out.on('error', () => res.destroy());
    req.pipe(out);
  });
  await new Promise((resolve) => server.listen(Number(new URL(url).port), '127.0.0.1', resolve));
  relay.close = () =>
    new Promise((resolve) => {
      server.closeAllConnections();
      server.close(() => resolve());
    });
  return relay;
}

// As `startFarService`, with the relay between the proxy and the service: `relay.refuses`
// refuses, `proxy.stalls` leaves unanswered.
export async function startRefusingFarService({ content, delayMs }) {
  const service = await startService({ url: `http://127.0.0.1:${await freePort()}`, content });
  const started = { service };
  try {
    started.relay = await startRefusingRelay(service.url);
    started.proxy = await startDelayProxy({ target: started.relay.url, delayMs });
    return started;
  } catch (error) {
    await started.relay?.close();
    await service.stop();
    throw error;
  }
}
