// Big work in the background: a sweep of ten million rows with its progress rising while
// the page answers, stopped by Cancel; run() refusing an output past its limit rather than
// losing it; and a sweep of 200,000 rows shown in part, downloaded whole from the run's
// own output without running it again, byte for byte the native rows.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { nativeRun, openPage, waitFor } from './harness.mjs';

const kTenMillionRows = ['radials', '--resistivity', '100', '--length', '1:10000000', '--diameter', '2',
  '--depth', '100', '--count', '1'];
const kResponseMs = 200;
const kCancelMs = 1000;

const linesDone = (page) => page.$eval('#command-progress', (bar) => Number(bar.getAttribute('aria-valuenow')));

async function typeLine(page, line) {
  await page.click('#show-commands');
  await page.click('#command-line', { count: 3 });
  await page.keyboard.press('Backspace');
  await page.keyboard.type(line);
}

// Milliseconds from a click on a tab to the tab shown.
async function tabResponse(page, tab) {
  const start = Date.now();
  await page.click(`#show-${tab}`);
  await page.waitForFunction((name) => !document.getElementById(name).hidden, { polling: 'mutation' }, tab);
  return Date.now() - start;
}

export function describeBigRuns(env) {
  describe('big work in the background', () => {
    let page;
    let workersStarted = 0;

    before(async () => {
      page = await openPage(env.browser, env.origin, { problems: env.problems });
      page.on('workercreated', () => { workersStarted += 1; });
    });

    after(async () => page?.close());

    test('ten million rows: the progress rises, the page answers, Cancel stops the run within a second', async () => {
      await typeLine(page, kTenMillionRows.join(' '));
      await page.keyboard.press('Enter');
      const first = await waitFor('the first progress', async () => (await linesDone(page)) || null);
      await waitFor('more progress', async () => (await linesDone(page)) > first);
      assert.equal(await page.$eval('#command-progress', (bar) => bar.getAttribute('role')), 'progressbar');
      for (const tab of ['screens', 'commands']) {
        const ms = await tabResponse(page, tab);
        assert.ok(ms < kResponseMs, `the ${tab} tab took ${ms} ms to show`);
      }
      assert.equal(page.workers().length, 1);
      const start = Date.now();
      await page.click('#cancel');
      await waitFor('the run to stop', async () => page.workers().length === 0
        && await page.$eval('#command-running', (running) => running.hidden), kCancelMs);
      assert.ok(Date.now() - start < kCancelMs);
      assert.equal(await page.$eval('#command-status', (status) => status.textContent), 'Cancelled.');
      assert.equal(await page.$eval('#run', (button) => button.disabled), false);
    });

    test('run() of more than 256 MiB: status 1 and a message, not an empty success', async () => {
      const result = await page.evaluate(async (args) => {
        const { stdout, stderr, status } = await globalThis.soilohms.run(args);
        return { stdoutLength: stdout.length, stderr, status };
      }, kTenMillionRows);
      assert.deepEqual(result, {
        stdoutLength: 0,
        stderr: 'soilohms: the output passed 256 MiB, more than run() returns; the Commands tab downloads an output of any size\n',
        status: 1,
      });
    });

    test('200,000 rows: the first 10,000 lines shown; the download holds them all, from the run itself', async () => {
      const downloads = mkdtempSync(join(env.scratch, 'downloads-'));
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      const args = ['radials', '--resistivity', '100', '--length', '1:200', '--diameter', '2', '--depth', '100',
        '--count', '1:1000', '--format', 'csv'];
      const expected = nativeRun(env.program, args, env.scratch).stdout;
      const expectedLines = expected.toString('latin1').split('\n');
      await typeLine(page, args.join(' '));
      await page.click('#run');
      await waitFor('the rows', () => page.$eval('#command-status', (status) => status.textContent === 'Exit status 0.'));
      const shown = await page.evaluate(() => ({
        rows: document.getElementById('command-stdout').textContent,
        note: document.getElementById('command-shown').textContent,
      }));
      assert.equal(shown.rows, `${expectedLines.slice(0, 10000).join('\n')}\n`);
      assert.equal(shown.note, `The first 10,000 of ${(expectedLines.length - 1).toLocaleString('en')} lines are shown; the downloads hold them all.`);
      const started = workersStarted;
      await page.click('#download-csv');
      const file = join(downloads, 'radials.csv');
      await waitFor('the download', () => existsSync(file) && statSync(file).size === expected.length, 30000);
      assert.ok(readFileSync(file).equals(expected), 'the file differs from the native rows');
      assert.equal(workersStarted, started, 'the download ran the command again');
    });
  });
}
