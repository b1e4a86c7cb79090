// The asset scheme as the page of the real desktop program reads it: the
// status, the content type and the allowed origin of each kind of answer,
// from the web view's own requests.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { programTest, useDesktop, waitForTexts } from '../lib/desktop.js';
import { distDir } from '../lib/paths.js';
import { introduction } from '../lib/screens.js';

const env = useDesktop();

// One file of the export's own kind under `folder`, as an address path.
const firstFile = (folder, extension) => {
  const name = readdirSync(path.join(distDir, folder)).find((file) => file.endsWith(extension));
  assert.ok(name, `no ${extension} file in dist/${folder}`);
  return `/${folder}/${name}`;
};

programTest(env, 'each answer of the asset scheme carries its status, type and origin', async ({ launch }) => {
  const { session } = await launch();
  await waitForTexts(session, [introduction.text]);

  const origin = 'lumaso://localhost';
  const expected = [
    ['/index.html', 'text/html'],
    ['/', 'text/html'],
    ['/welcome', 'text/html'],
    ['/no/such/page', 'text/html'],
    // A name without a file: the page shell, typed by its bytes, or by the name for ".svg".
    ['/no/such/data.json', 'text/html'],
    ['/no/such/icon.svg', 'image/svg+xml'],
    [firstFile('_expo/static/js/web', '.js'), 'text/javascript'],
    [firstFile('_expo/static/css', '.css'), 'text/css'],
    [firstFile('assets/assets/images', '.png'), 'image/png'],
    [firstFile('assets/node_modules/@expo-google-fonts/outfit', '.ttf'), 'application/font-sfnt'],
    ['/favicon.ico', 'image/vnd.microsoft.icon'],
  ];
  const answers = await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     Promise.all(arguments[0].map(async ([path]) => {
       const response = await fetch(path);
       await response.arrayBuffer();
       return [path, response.status, response.headers.get('Content-Type'),
               response.headers.get('Access-Control-Allow-Origin')];
     })).then(done, (error) => done(String(error)));`,
    [expected],
  );
  assert.deepEqual(
    answers,
    expected.map(([address, type]) => [address, 200, type, origin]),
  );
});
