// What the field tests share: a wait for a settled state, a page opened at its menu, the
// phone the touch tests hold, and where on the screen a row of the terminal is.
import { spawnSync } from 'node:child_process';
import { describeDifference, readPageScreen } from '../screens.mjs';

export const kTimeoutMs = 15000;
export const kMenuPrompt = 'Select from above menu';
// A phone held upright and on its side, as the browser sees it: touch, no mouse.
export const kPhone = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
export const kPhoneOnItsSide = { ...kPhone, width: 844, height: 390 };

export async function waitFor(what, check, timeoutMs = kTimeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// A new page of `browser` (or of a context) at `origin`, once the menu is on its screen;
// every error it logs goes into `problems`.
export async function openPage(owner, origin, { viewport, problems = [] } = {}) {
  const page = await owner.newPage();
  if (viewport) await page.setViewport(viewport);
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(`${origin}/`);
  await page.evaluate(() => globalThis.soilohms.ready);
  return page;
}

// The text of the page's screen, a string for each row, blanks at the ends kept.
export function pageLines(page) {
  return page.evaluate(() => {
    const { terminal } = globalThis.soilohms;
    const buffer = terminal.buffer.active;
    return Array.from({ length: terminal.rows },
      (_, y) => buffer.getLine(buffer.viewportY + y).translateToString());
  });
}

export function waitForScreen(page, text, timeoutMs = kTimeoutMs) {
  return waitFor(`the screen to show "${text}"`,
    async () => (await pageLines(page)).some((line) => line.includes(text)), timeoutMs);
}

// The middle of the first row of the page's terminal that matches `pattern`, in the
// page's CSS pixels, found from the size of the terminal's screen on the page.
export async function rowPoint(page, pattern) {
  const lines = await pageLines(page);
  const row = lines.findIndex((line) => pattern.test(line));
  if (row < 0) throw new Error(`no row of the screen matches ${pattern}`);
  return page.evaluate((y) => {
    const { terminal } = globalThis.soilohms;
    const box = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    return { x: box.left + box.width / 4, y: box.top + (y + 0.5) * (box.height / terminal.rows) };
  }, row);
}

// The native program's answer to a command line, run in `cwd`.
export function nativeRun(program, args, cwd) {
  const done = spawnSync(program, args, { cwd, maxBuffer: 1 << 30 });
  return { stdout: done.stdout, stderr: done.stderr.toString('utf8'), status: done.status };
}

// Waits until the page's screen is the native terminal's `expected`, cell for cell; the
// error then says where they differ.
export async function waitForNativeScreen(page, expected) {
  let shown = null;
  try {
    await waitFor('the native screen', async () => {
      shown = await page.evaluate(readPageScreen);
      return describeDifference(expected, shown) === '';
    });
  } catch (error) {
    throw new Error(`${error.message}\n${describeDifference(expected, shown)}`);
  }
}
