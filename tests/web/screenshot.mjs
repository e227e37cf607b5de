// Takes a picture of the page with the main menu on its screen, for the README.
// Usage: node screenshot.mjs PATH_TO_SITE OUTPUT.png
import { launchBrowser } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const [site, output] = process.argv.slice(2);
const server = await serveFolder(site);
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1100, height: 760 });
  await page.goto(`${server.origin}/`);
  await page.evaluate(() => globalThis.soilohms.ready);
  await page.keyboard.type('i');
  await page.keyboard.type('100 10 2 100\r');
  await page.waitForFunction(() => globalThis.soilohms.terminal.buffer.active.getLine(22)
    .translateToString().includes('surface disk'));
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.screenshot({ path: output });
} finally {
  await chromium.close();
  await server.close();
}
