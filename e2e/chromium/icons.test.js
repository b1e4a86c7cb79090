// Category icons whose downloads get no answer (a stalled file store), 50 ms away:
// they must never keep the learner's own requests waiting.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after } from 'node:test';
import { generateContent } from '../bench/content.js';
import { pageTest, useChromium } from '../lib/chromium.js';
import { signUp } from '../lib/learner.js';
import { serviceDir } from '../lib/paths.js';
import { home } from '../lib/screens.js';

// Eight categories, each with an icon file of its own.
const categories = Array.from({ length: 8 }, (_, c) => ({ title: `Icyiciro ${c + 1}`, sections: [4] }));
const content = generateContent(categories);
const dir = mkdtempSync(path.join(os.tmpdir(), 'lumaso-icons-'));
content.icons = content.categories.map((category) => {
  const file = `icon-${category.id}.svg`;
  copyFileSync(path.join(serviceDir, 'assets', 'icons', 'amasano.svg'), path.join(dir, file));
  category.icon = 100 + category.id;
  return { id: category.icon, file };
});
const contentFile = path.join(dir, 'content.json');
writeFileSync(contentFile, JSON.stringify(content));
after(() => rmSync(dir, { recursive: true, force: true }));

const env = useChromium({ content: contentFile, delayMs: 50 });

pageTest(env, 'icon downloads that get no answer: the home greets the learner and a category opens', async ({ open, service }) => {
  const learner = await signUp(service);
  env.proxy.stalls = (req) => req.method === 'GET' && req.url.startsWith('/uploads/');
  try {
    const page = await open({ storage: { accessToken: learner.token } });
    await page.at('/index.html');
    await page.getByText(home.greeting, { exact: false }).filter({ visible: true }).first().waitFor({ timeout: 15000 });
    const cell = page.getByText(categories[7].title, { exact: true }).filter({ visible: true }).first();
    await cell.waitFor();
    // Every icon asked for and left unanswered.
    await page.waitForTimeout(500);
    const pressed = Date.now();
    await cell.click();
    await page.getByTestId('category-share').filter({ visible: true }).waitFor({ timeout: 8000 });
    assert.ok(Date.now() - pressed < 8000);
    assert.equal(await page.getByText('Kwinjira', { exact: true }).filter({ visible: true }).count(), 0, 'sign-in opened');
  } finally {
    env.proxy.stalls = null;
  }
});
