// Serves dist/ on loopback by the desktop program's rules: strip one trailing
// "/", percent-decode, then try the name, name.html, name/index.html and
// finally index.html, so every route address receives the page shell.
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.ttf': 'font/ttf',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
  '.map': 'application/json',
};

function decodePath(raw) {
  // Invalid escapes or UTF-8 fall back to the undecoded text, which then
  // names no file and receives the page shell.
  try {
    return decodeURIComponent(raw);
  } catch {
    return raw;
  }
}

// The key a name stands for: separators "/" and "\", empty and "." segments
// dropped, ".." kept (so it never leaves the folder; it just finds nothing).
function toKey(name) {
  const segments = name.split(/[/\\]/).filter((s) => s !== '' && s !== '.');
  return segments.join('/');
}

export function candidates(requestPath) {
  let p = requestPath;
  if (p.endsWith('/')) p = p.slice(0, -1);
  p = decodePath(p);
  const name = p === '' ? 'index.html' : p.slice(1);
  return [name, `${name}.html`, `${name}/index.html`, 'index.html'].map(toKey);
}

async function readCandidate(root, key) {
  if (key === '' || key.split('/').includes('..')) return null;
  try {
    return await readFile(path.join(root, key));
  } catch {
    return null;
  }
}

export async function startStaticServer(root) {
  const server = http.createServer(async (req, res) => {
    const requestPath = (req.url ?? '/').split(/[?#]/)[0];
    for (const key of candidates(requestPath)) {
      const body = await readCandidate(root, key);
      if (body) {
        res.writeHead(200, {
          'Content-Type': contentTypes[path.extname(key)] ?? 'application/octet-stream',
          'Cache-Control': 'no-store',
        });
        res.end(body);
        return;
      }
    }
    res.writeHead(500, { 'Content-Type': 'text/plain' });
    res.end(`asset not found: ${requestPath}`);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
