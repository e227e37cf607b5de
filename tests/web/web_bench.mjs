// The page's budgets in headless Chromium: the size of the site gzipped, the time from
// navigation to the menu beside that of a page holding only xterm.js, the time from a key
// event to its frame on the terminal, and the CPU used while the program waits for a key.
// Usage: node web_bench.mjs PATH_TO_SITE
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const [site] = process.argv.slice(2);
const kLoads = 10;
const kKeys = 200;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.ceil(values.length * p) - 1];

function siteSize() {
  let plain = 0;
  let gzipped = 0;
  for (const name of readdirSync(site)) {
    const bytes = readFileSync(join(site, name));
    plain += bytes.length;
    gzipped += gzipSync(bytes, { level: 9 }).length;
  }
  return { plain, gzipped };
}

// A page with xterm.js alone that writes one line: the floor for any page built on it.
function writeXtermOnlyPage(folder) {
  copyFileSync(join(site, 'xterm.js'), join(folder, 'xterm.js'));
  copyFileSync(join(site, 'xterm.css'), join(folder, 'xterm.css'));
  writeFileSync(join(folder, 'index.html'), '<!DOCTYPE html><html><head><meta charset="utf-8">'
    + '<link rel="stylesheet" href="xterm.css"><script src="xterm.js" defer></script>'
    + '<script src="first_line.js" defer></script></head><body><div id="t"></div></body></html>');
  writeFileSync(join(folder, 'first_line.js'), 'const t = new Terminal({cols: 80, rows: 25});\n'
    + 't.open(document.getElementById("t"));\n'
    + 'globalThis.ready = new Promise((resolve) => t.write("first line", resolve));\n');
}

// Milliseconds from navigation to `readyExpression` resolving, each load in a fresh context.
async function loadTimes(browser, url, readyExpression) {
  const times = [];
  for (let i = 0; i < kLoads; i += 1) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url);
    times.push(await page.evaluate(`(${readyExpression}).then(() => performance.now())`));
    await context.close();
  }
  return median(times);
}

// Keys typed on the radial screen's first prompt, a digit then Backspace, each echoed: the
// time from the key event to the terminal's next render.
async function keyToFrame(page) {
  await page.keyboard.type('i');
  await page.evaluate(() => {
    const { terminal } = globalThis.soilohms;
    globalThis.keySamples = [];
    let pressed = null;
    terminal.textarea.addEventListener('keydown', (event) => { pressed = event.timeStamp; }, true);
    terminal.onRender(() => {
      if (pressed === null) return;
      globalThis.keySamples.push(performance.now() - pressed);
      pressed = null;
    });
  });
  await page.waitForFunction(() => globalThis.soilohms.terminal.buffer.active.cursorY === 24);
  for (let i = 0; i < kKeys; i += 1) {
    await page.keyboard.press(i % 2 === 0 ? 'Digit7' : 'Backspace');
    await page.waitForFunction((count) => globalThis.keySamples.length > count, {}, i);
  }
  const samples = await page.evaluate(() => globalThis.keySamples);
  return { median: median(samples), p99: percentile(samples, 0.99) };
}

// Script and all main-thread task time while a page waits two seconds, after a second to
// settle once it has loaded.
async function idleCpu(page) {
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map((metric) => [metric.name, metric.value]));
  const before = await metrics();
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const after = await metrics();
  const ms = (name) => (after[name] - before[name]) * 1000;
  return { script: ms('ScriptDuration'), tasks: ms('TaskDuration') };
}

async function idleCpuOf(browser, url, readyExpression) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.evaluate(readyExpression);
  const idle = await idleCpu(page);
  await page.close();
  return idle;
}

const size = siteSize();
const xtermOnly = mkdtempSync(join(tmpdir(), 'soilohms-xterm-only-'));
writeXtermOnlyPage(xtermOnly);
const server = await serveFolder(site);
const bare = await serveFolder(xtermOnly);
const chromium = await launchBrowser();
try {
  const menuMs = await loadTimes(chromium.browser, `${server.origin}/`, 'globalThis.soilohms.ready');
  const firstLineMs = await loadTimes(chromium.browser, `${bare.origin}/`, 'globalThis.ready');
  const idle = await idleCpuOf(chromium.browser, `${server.origin}/`, 'globalThis.soilohms.ready');
  const bareIdle = await idleCpuOf(chromium.browser, `${bare.origin}/`, 'globalThis.ready');
  const page = await chromium.browser.newPage();
  await page.goto(`${server.origin}/`);
  await page.evaluate(() => globalThis.soilohms.ready);
  const keys = await keyToFrame(page);
  const mib = (bytes) => (bytes / 1048576).toFixed(2);
  console.log(`web site gzipped:              ${mib(size.gzipped)} MiB (${mib(size.plain)} MiB plain; goal: at most 1.5)`);
  console.log(`navigation to the menu:        ${menuMs.toFixed(0)} ms (a page of xterm.js alone shows its first line in ${firstLineMs.toFixed(0)} ms; medians of ${kLoads})`);
  console.log(`key event to its frame:        ${keys.median.toFixed(1)} ms median, ${keys.p99.toFixed(1)} ms at the 99th percentile of ${kKeys} (goal: at most 16.7)`);
  console.log(`page script while waiting 2 s: ${idle.script.toFixed(1)} ms (goal: none; all main-thread tasks ${idle.tasks.toFixed(1)} ms, for xterm.js alone ${bareIdle.tasks.toFixed(1)} ms)`);
} finally {
  await chromium.close();
  await server.close();
  await bare.close();
  rmSync(xtermOnly, { recursive: true, force: true });
}
