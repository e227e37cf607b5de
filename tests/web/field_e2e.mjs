// The page in the field, in headless Chromium driven by real key and touch events: offline
// and installable, on a phone's touch screen, big sweeps in the background, the keyboard
// and a screen reader, and what must not break it. Expected output comes from the native
// program.
// Usage: node field_e2e.mjs PATH_TO_NATIVE_SOILOHMS PATH_TO_SITE
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser } from './browser.mjs';
import { describeBigRuns } from './field/big_runs_tests.mjs';
import { describeKeyboard } from './field/keyboard_tests.mjs';
import { describeOffline } from './field/offline_tests.mjs';
import { describeRobust } from './field/robust_tests.mjs';
import { describeTouch } from './field/touch_tests.mjs';
import { serveFolder } from './static_server.mjs';

const [program, site] = process.argv.slice(2);
// Filled in before the tests run: the server of the site, the browser, a scratch folder,
// and every error a page logged.
const env = { program, site, problems: [] };

describe('the page in the field', () => {
  let chromium;

  before(async () => {
    assert.ok(existsSync(join(site, 'index.html')), `no site in ${site}: run make web`);
    env.server = await serveFolder(site);
    env.origin = env.server.origin;
    chromium = await launchBrowser();
    env.browser = chromium.browser;
    env.scratch = mkdtempSync(join(tmpdir(), 'soilohms-field-'));
  });

  after(async () => {
    await chromium?.close();
    await env.server?.close();
    if (env.scratch) rmSync(env.scratch, { recursive: true, force: true });
  });

  describeOffline(env);
  describeTouch(env);
  describeBigRuns(env);
  describeKeyboard(env);
  describeRobust(env);

  test('no page logged an error or broke a rule of its own', () => {
    assert.deepEqual(env.problems, []);
  });
});
