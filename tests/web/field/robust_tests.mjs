// What a page must take without breaking: pastes large and larger into a number prompt,
// run() given anything at all, a file picked for the command to read, and a download
// whatever the command line's --format.
import assert from 'node:assert/strict';
import { copyFileSync, existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { NativeTerminal, pasted, screenText, typed } from '../screens.mjs';
import { kMenuPrompt, nativeRun, openPage, waitFor, waitForNativeScreen, waitForScreen } from './harness.mjs';

function paste(page, text) {
  return page.evaluate((data) => {
    const clipboard = new DataTransfer();
    clipboard.setData('text/plain', data);
    globalThis.soilohms.terminal.textarea.dispatchEvent(
      new ClipboardEvent('paste', { clipboardData: clipboard, bubbles: true, cancelable: true }));
  }, text);
}

async function runInPanel(page, line) {
  await page.click('#show-commands');
  await page.$eval('#command-line', (input, text) => { input.value = text; }, line);
  await page.$eval('#command-status', (status) => { status.textContent = ''; });
  await page.click('#run');
  await waitFor('the run to end', () => page.$eval('#command-status', (status) => status.textContent !== ''));
  return page.evaluate(() => ({
    status: document.getElementById('command-status').textContent,
    stdout: document.getElementById('command-stdout').textContent,
    stderr: document.getElementById('command-stderr').textContent,
  }));
}

export function describeRobust(env) {
  describe('robust', () => {
    let page;
    let native;

    before(async () => {
      page = await openPage(env.browser, env.origin, { problems: env.problems });
      native = new NativeTerminal(env.program, `soilohms-field-paste-${process.pid}`);
    });

    after(async () => {
      native?.stop();
      await page?.close();
    });

    const restart = async () => {
      await page.reload();
      await page.evaluate(() => globalThis.soilohms.ready);
    };

    test('a paste of 60 000 characters is typed whole, as into the native program', async () => {
      // The answers, keys the results screen ignores, then R changed: were any of it lost,
      // R would not be 1000.
      const text = `100 10 2 100\r${'x'.repeat(60000)}r1000\r`;
      native.start();
      await waitFor('the native menu', () => screenText(native.screen()).includes(kMenuPrompt));
      native.send(typed('i'));
      native.send(pasted(text));
      await waitFor('the native result', () => screenText(native.screen()).includes('Soil = 1000.0 ohm-metres'));
      await restart();
      await page.keyboard.type('i');
      await waitForScreen(page, 'Enter resistivity of soil');
      await paste(page, text);
      await waitForNativeScreen(page, native.screen());
    });

    test('a paste of a megabyte is refused with a message, and the page goes on', async () => {
      await restart();
      await page.keyboard.type('i');
      await waitForScreen(page, 'Enter resistivity of soil');
      await paste(page, '1'.repeat(1000000));
      await waitFor('the refusal', () => page.$eval('#screens-state',
        (state) => /paste of 1,000,000 characters was not typed/.test(state.textContent)));
      await page.keyboard.type('100 10 2 100\r');
      await waitForScreen(page, 'same radius = 2.5 ohms');
    });

    test('run() given anything but an array of strings: status 2 and a message', async () => {
      await restart();
      const kBad = [null, 42, [1, 2], 'x', undefined, { 0: 'radials' }, ['radials', 3]];
      for (const args of kBad) {
        const result = await page.evaluate((value) => globalThis.soilohms.run(value), args);
        assert.equal(result.status, 2, JSON.stringify(args));
        assert.equal(result.stdout, '');
        assert.match(result.stderr, /^soilohms: run\(\) takes the words of a command line, an array of strings/);
      }
    });

    test('a readings file picked in the Commands tab: survey --readings NAME as the native program reads it', async () => {
      const folder = mkdtempSync(join(env.scratch, 'readings-'));
      const file = join(folder, 'readings.csv');
      copyFileSync(new URL('../../../docs/survey_readings.csv', import.meta.url), file);
      const args = ['survey', '--readings', 'readings.csv', '--residuals'];
      const expected = nativeRun(env.program, args, folder);
      assert.equal(expected.status, 0, expected.stderr);
      await restart();
      await page.click('#show-commands');
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#command-files')]);
      await chooser.accept([file]);
      const shown = await runInPanel(page, `soilohms ${args.join(' ')}`);
      assert.equal(shown.stdout, expected.stdout.toString('utf8'));
      assert.equal(shown.stderr, expected.stderr);
      assert.equal(shown.status, `Exit status ${expected.status}.`);
    });

    const kFormats = [
      { line: ['radials', '--format', 'json'], format: 'json' },
      { line: ['radials', '--format=json', '--length', '5'], format: 'json' },
      { line: ['radials', '--form', 'json'], format: 'json' },
      { line: ['radials', '--fo=json'], format: 'json' },
      { line: ['radials', '--length', '5', '--format'], format: 'table' },
      { line: ['radials', '--plot', '--format', '--format', 'csv'], format: 'csv' },
      { line: ['radials', '--length', '5'], format: 'table' },
      { line: ['survey', '--residuals', '--format', 'csv'], format: 'csv' },
      { line: ['radials', '--fault', 'json'], format: 'table' },
    ];

    test('the format of a command line, and the line for a download in another, however it gives --format', async () => {
      const got = await page.evaluate(async (lines) => {
        const { formatOf, withFormat } = await import('./command_line.js');
        return lines.map((line) => ({ format: formatOf(line), csv: withFormat(line, 'csv') }));
      }, kFormats.map(({ line }) => line));
      const expectedCsv = [
        ['radials', '--format', 'csv'], ['radials', '--format', 'csv', '--length', '5'],
        ['radials', '--format', 'csv'], ['radials', '--format', 'csv'],
        ['radials', '--format', 'csv', '--length', '5'],
        ['radials', '--format', 'csv', '--plot', '--format'],
        ['radials', '--format', 'csv', '--length', '5'],
        ['survey', '--format', 'csv', '--residuals'],
        ['radials', '--format', 'csv', '--fault', 'json'],
      ];
      assert.deepEqual(got.map(({ format }) => format), kFormats.map(({ format }) => format));
      assert.deepEqual(got.map(({ csv }) => csv), expectedCsv);
    });

    test('a download in another format than the line gives, byte for byte the native rows', async () => {
      const downloads = mkdtempSync(join(env.scratch, 'downloads-'));
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      const base = ['radials', '--resistivity', '100', '--length', '5:60:5', '--diameter', '2', '--depth', '100'];
      await restart();
      for (const [given, format, file] of [[['--form', 'csv'], 'json', 'radials.jsonl'], [['--format=json'], 'csv', 'radials.csv']]) {
        const shown = await runInPanel(page, [...base, ...given].join(' '));
        assert.equal(shown.stdout, nativeRun(env.program, [...base, ...given], env.scratch).stdout.toString('utf8'));
        await page.click(format === 'csv' ? '#download-csv' : '#download-json');
        const path = join(downloads, file);
        await waitFor(`the ${format} download`, () => existsSync(path));
        const expected = nativeRun(env.program, [...base, '--format', format], env.scratch).stdout;
        await waitFor(`the whole of ${file}`, () => readFileSync(path).equals(expected));
      }
    });
  });
}
