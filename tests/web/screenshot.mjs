// Takes a picture of the page with the radial screen's results on it, for the README: on a
// desktop's window, or with --phone on a phone held upright, its key bar out.
// Usage: node screenshot.mjs PATH_TO_SITE OUTPUT.png [--phone]
import { launchBrowser } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const [site, output, how] = process.argv.slice(2);
const kViewports = {
  desktop: { width: 1100, height: 760 },
  phone: { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
};
const server = await serveFolder(site);
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport(how === '--phone' ? kViewports.phone : kViewports.desktop);
  await page.goto(`${server.origin}/`);
  await page.evaluate(() => globalThis.soilohms.ready);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.keyboard.type('i');
  await page.keyboard.type('100 10 2 100\r');
  await page.waitForFunction(() => globalThis.soilohms.terminal.buffer.active.getLine(22)
    .translateToString().includes('surface disk'));
  await page.waitForFunction(() => document.getElementById('site-state').textContent !== ''
    && document.getElementById('screens-state').textContent.includes('to change'));
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.screenshot({ path: output });
} finally {
  await chromium.close();
  await server.close();
}
