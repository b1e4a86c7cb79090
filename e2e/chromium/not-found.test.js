// The not-found screen, held on screen by a start task that cannot read the
// token (the failure path keeps the screen of the page address).
import assert from 'node:assert/strict';
import { failTokenReads, pageTest, useChromium } from '../lib/chromium.js';
import { notFound, signIn } from '../lib/screens.js';

const env = useChromium();

// Reading the stored token fails, so the start route never replaces the
// screen that the address "/index.html" mounts.
async function openNotFound(open, colorScheme) {
  const page = await open({ context: { colorScheme } });
  await failTokenReads(page);
  await page.at('/index.html');
  await page.getByText(notFound.title).waitFor();
  return page;
}

async function colours(page) {
  return page.evaluate(
    ([titleText, linkText]) => {
      const byText = (text) =>
        [...document.querySelectorAll('div, span, a')].find((e) => e.childElementCount === 0 && e.textContent === text);
      const title = byText(titleText);
      const link = byText(linkText);
      let panel = title.parentElement;
      while (panel && getComputedStyle(panel).backgroundColor === 'rgba(0, 0, 0, 0)') panel = panel.parentElement;
      return {
        background: panel && getComputedStyle(panel).backgroundColor,
        title: getComputedStyle(title).color,
        link: getComputedStyle(link).color,
        href: link.closest('a')?.getAttribute('href'),
      };
    },
    [notFound.title, notFound.link],
  );
}

for (const [scheme, expected] of [
  ['light', { background: 'rgb(255, 255, 255)', title: 'rgb(17, 24, 28)', link: 'rgb(10, 126, 164)', href: '/' }],
  ['dark', { background: 'rgb(21, 23, 24)', title: 'rgb(236, 237, 238)', link: 'rgb(10, 126, 164)', href: '/' }],
]) {
  pageTest(env, `the not-found screen in the ${scheme} colour scheme`, async ({ open }) => {
    const page = await openNotFound(open, scheme);
    await page.getByText(notFound.header, { exact: true }).waitFor();
    // The scheme applies from the first effect on, so poll for it.
    await page.waitForFunction(
      ([text, colour]) =>
        [...document.querySelectorAll('div, span')].some(
          (e) => e.childElementCount === 0 && e.textContent === text && getComputedStyle(e).color === colour,
        ),
      [notFound.title, expected.title],
    );
    assert.deepEqual(await colours(page), expected);
    assert.ok(
      page.consoleLines.some((line) => line.includes('Error during navigation initialization:')),
      `no start-task failure line in the console:\n${page.consoleLines.join('\n')}`,
    );
  });
}

pageTest(env, 'the not-found link opens the sign-in screen in the page', async ({ open }) => {
  const page = await openNotFound(open, 'light');
  const loads = [];
  page.on('load', () => loads.push(page.url()));
  await page.getByText(notFound.link).click();
  await page.getByText(signIn.primary, { exact: true }).waitFor();
  assert.equal(new URL(page.url()).pathname, '/');
  assert.deepEqual(loads, [], 'the link loaded a new page instead of navigating inside the application');
});
