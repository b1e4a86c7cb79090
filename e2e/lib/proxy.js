// A far HTTP/1.1 host on loopback: holds every request `delayMs` (preflights
// too), then forwards it to `target` and relays the answer. Connections are kept
// alive both ways, so the browser meets it as it meets a remote service: a few
// connections, each carrying one request at a time.
import http from 'node:http';
import { freePort } from './net.js';
import { apiUrl } from './paths.js';
import { startService } from './service.js';

// Hop-by-hop headers stay on their own connection.
const HOP_BY_HOP = ['connection', 'keep-alive', 'proxy-connection', 'transfer-encoding', 'upgrade'];

function forwardedHeaders(headers) {
  const copy = { ...headers };
  for (const name of HOP_BY_HOP) delete copy[name];
  return copy;
}

// `delayMs` can be changed on the returned proxy between loads, and `stalls`, a
// test of a request (`{ method, url }`), set: a request it holds true for gets no
// answer at all, as from a service that stopped answering, until the browser gives
// up on it or the proxy closes. `losesOne`, set the same way, loses only the first
// request it holds true for (a request dropped on a weak link), then clears itself;
// `lost` lists the addresses lost so.
export async function startDelayProxy({ url = apiUrl, target, delayMs }) {
  const upstream = new URL(target);
  const agent = new http.Agent({ keepAlive: true });
  const proxy = { url, delayMs, stalls: null, losesOne: null, lost: [] };
  const server = http.createServer((req, res) => {
    if (proxy.stalls?.(req)) return;
    if (proxy.losesOne?.(req)) {
      proxy.losesOne = null;
      proxy.lost.push(req.url);
      return;
    }
    setTimeout(() => {
      const out = http.request(
        {
          host: upstream.hostname,
          port: upstream.port,
          method: req.method,
          path: req.url,
          headers: forwardedHeaders(req.headers),
          agent,
        },
        (answer) => {
          res.writeHead(answer.statusCode, forwardedHeaders(answer.headers));
          answer.pipe(res);
        },
      );
      out.on('error', () => res.destroy());
      req.pipe(out);
    }, proxy.delayMs);
  });
  server.keepAliveTimeout = 60000;
  const { hostname, port } = new URL(url);
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(Number(port || 80), hostname, resolve);
  });
  proxy.close = () =>
    new Promise((resolve) => {
      server.closeAllConnections();
      server.close(() => resolve());
      agent.destroy();
    });
  return proxy;
}

// The stand-in service (startService's `content`) on a port of its own, behind
// a proxy holding each request `delayMs` at the address the page was built with.
export async function startFarService({ content, delayMs }) {
  const service = await startService({ url: `http://127.0.0.1:${await freePort()}`, content });
  try {
    return { service, proxy: await startDelayProxy({ target: service.url, delayMs }) };
  } catch (error) {
    await service.stop();
    throw error;
  }
}
