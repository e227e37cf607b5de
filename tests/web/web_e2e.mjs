// The page in headless Chromium against the native program: for each key sequence the
// page's terminal must hold the same characters, colours and cursor as the native program
// in tmux, and end with the same status; for each command line the page must give the same
// standard output, standard error and status; the page must ask nothing of any other host.
// Usage: node web_e2e.mjs PATH_TO_NATIVE_SOILOHMS PATH_TO_SITE
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser } from './browser.mjs';
import { serveFolder } from './static_server.mjs';
import {
  NativeTerminal, describeDifference, pasted, paused, readPageScreen, screenText, typed,
} from './screens.mjs';

const [program, site] = process.argv.slice(2);
const kTimeoutMs = 15000;
const kMenuPrompt = 'Select from above menu';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, check, timeoutMs = kTimeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(30);
  }
}

let server;
let chromium;
let page;
let native;
let scratch;
const requests = [];
const pageProblems = [];

async function openPage() {
  await page.goto(`${server.origin}/`);
  await page.evaluate(() => globalThis.soilohms.ready);
}

async function sendToNative(step) {
  if (step.pauseMs !== undefined) await sleep(step.pauseMs);
  else native.send(step);
}

async function sendToPage(step) {
  if (step.pauseMs !== undefined) await sleep(step.pauseMs);
  else if (step.text !== undefined) await page.keyboard.type(step.text);
  else if (step.paste !== undefined) {
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      globalThis.soilohms.terminal.textarea.dispatchEvent(
        new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, step.paste);
  } else if (step.key.startsWith('Ctrl+')) {
    await page.keyboard.down('Control');
    await page.keyboard.press(`Key${step.key.slice(5)}`);
    await page.keyboard.up('Control');
  } else await page.keyboard.press(step.key);
}

// The native screen once it shows `marker` and has stopped changing.
async function settledNativeScreen(marker) {
  let last = '';
  let steady = 0;
  return waitFor(`the native screen to show "${marker}" and settle`, () => {
    const screen = native.screen();
    const now = JSON.stringify(screen);
    steady = now === last ? steady + 1 : 0;
    last = now;
    return steady >= 3 && screenText(screen).includes(marker) ? screen : null;
  });
}

// Where two files differ: the first line that is not the same in both, or their lengths.
function describeBytes(actual, expected) {
  if (actual.equals(expected)) return '';
  const got = actual.toString('latin1').split('\n');
  const want = expected.toString('latin1').split('\n');
  const line = got.findIndex((text, i) => text !== want[i]);
  if (line < 0) return `${actual.length} bytes, not ${expected.length}`;
  return `line ${line + 1} is\n  ${got[line]}\nnot\n  ${want[line]}`;
}

// The type and bytes of a blob: URL the page made. The page's own policy lets it fetch
// nothing but its files, so they are read from another page of the same origin.
async function blobOfPage(url) {
  const reader = await chromium.browser.newPage();
  try {
    await reader.goto(`${server.origin}/favicon.svg`);
    const { type, bytes } = await reader.evaluate(async (address) => {
      const response = await fetch(address);
      return { type: response.headers.get('Content-Type'), bytes: [...new Uint8Array(await response.arrayBuffer())] };
    }, url);
    return { type, bytes: Buffer.from(bytes) };
  } finally {
    await reader.close();
  }
}

const key = (name) => ({ key: name });
const kEnter = key('Enter');

const kScreenCases = [
  { name: 'the menu', steps: [], marker: kMenuPrompt },
  { name: 'one rod, then R changed', marker: '159.0 ohm-metres',
    steps: [typed('d'), typed('1.5 16 50'), kEnter, typed('r'), typed('100'), kEnter] },
  { name: 'three rods, then Z changed', marker: '156.1 ohm-metres',
    steps: [typed('f'), typed('2 16 0.6 95 120 135'), kEnter, typed('z'), typed('250'), kEnter] },
  { name: 'plate, then S changed', marker: 'laid on surface of soil = 56.4 ohms',
    steps: [typed('G'), typed('100 0.5'), kEnter, typed('s'), typed('1'), kEnter] },
  { name: 'rods in parallel from a pasted row', marker: 'FOUR rods in parallel = ',
    steps: [typed('h'), pasted('100 3 16 6'), kEnter] },
  { name: 'radials typed with Backspace, Escape and Tab', marker: 'same radius = 2.5 ohms',
    steps: [typed('i'), typed('999'), key('Escape'), typed('1000'), key('Backspace'), key('Tab'),
      typed('10'), key('Tab'), typed('2 100'), kEnter] },
  { name: 'radials, then R changed and back to the menu', marker: kMenuPrompt,
    steps: [typed('i'), typed('100 10 2 100'), kEnter, typed('r'), typed('1000'), kEnter, typed('m')] },
  // The input stops after ESC [: once the wait for the rest has run out those bytes are one
  // key, which a number ignores, and the digits that come after are the number's.
  { name: 'a sequence cut short, then the rest of a number after the wait', marker: 'same radius = 2.5 ohms',
    steps: [typed('i'), pasted('1\x1b['), paused(1500), typed('00 10 2 100'), kEnter] },
  { name: 'a note of two pages', marker: 'MENU',
    steps: [typed('a'), typed('c'), typed('m')] },
  { name: 'the second page of a note', marker: ' ', steps: [typed('j'), typed('C')] },
  { name: 'Ctrl-Z changes nothing', marker: 'Enter length or depth of rod',
    steps: [key('Ctrl+Z'), typed('d')] },
  { name: 'a division by zero', marker: 'Runtime error 200 at', status: 200,
    steps: [typed('d'), typed('1.5 0 50'), kEnter] },
  { name: 'text that is not a number', marker: 'Runtime error 106 at', status: 106,
    steps: [typed('i'), typed('ten'), kEnter] },
  { name: 'Q clears the screen and quits', marker: '', status: 0, steps: [typed('q')] },
  { name: 'Ctrl-C stops at once', marker: 'Enter resistivity', status: 255,
    steps: [typed('i'), key('Ctrl+C')] },
];

const kCommandLines = [
  ['--help'], ['--version'], ['radials', '--help'],
  ['radials', '--resistivity', '100', '--length', '5:60:5', '--diameter', '2', '--depth', '100'],
  ['radials', '--resistivity', '100', '--length', '30,60,120ft', '--diameter', '14awg',
    '--depth', '4in', '--count', '4,16,60', '--format', 'json'],
  ['rods', '--resistivity', '100', '--length', '1.5:3:0.5', '--diameter', '16', '--spacing', '3,6',
    '--format', 'csv'],
  ['rods', '--resistivity', '100', '--length', '10ft', '--diameter', '0.625in', '--spacing', '10,20ft',
    '--method', 'screen,dwight'],
  ['radials', '--resistivity', '100', '--length', '33ft', '--diameter', '14awg', '--depth', '4in',
    '--target', '6,4,3,2.5'],
  ['one-rod', '--length', '1.5', '--diameter', '16', '--resistance', '50,100'],
  ['three-rod', '--length', '2', '--diameter', '16', '--leads', '0.6', '--ab', '95', '--ac', '120',
    '--bc', '135,250'],
  ['plate', '--resistivity', '100', '--side', '0,0.5,1', '--format', 'csv'],
  ['wenner', '--spacing', '1:4', '--resistance', '10'],
  ['terrains'], ['materials', '--format', 'json'],
  ['radials', '--resistivity', '250', '--length', '5:60:5', '--diameter', '2', '--depth', '100',
    '--plot', '-'],
  ['radials', '--length', 'ten'], ['radials', '--colour', 'red'], ['nosuch'], ['--bogus'],
  ['rods', '--resistivity', '1e308', '--length', '3', '--diameter', '16', '--spacing', '1e-308'],
  ['survey', '--spacing', '1,2,4,8,16,32,64ft', '--resistance',
    '156.023,76.0905,33.0383,10.0594,2.31023,0.857049,0.412212', '--format', 'json'],
  ['survey', '--spacing', '1,2', '--resistance', '5,3'],
  ['fall-of-potential', '--current-distance', '100', '--distance', '10:90:10', '--resistance',
    '4.24,4.52,4.69,4.80,4.91,5.03,5.19,5.47,6.29', '--format', 'json'],
  ['fall-of-potential', '--current-distance', '30', '--distance', '3:27:3', '--resistance',
    '2.45,3.41,3.95,4.34,4.69,5.09,5.62,6.58,9.29'],
  ['rods', '--upper-resistivity', '300', '--lower-resistivity', '50', '--layer-depth', '1.5',
    '--length', '1:4', '--diameter', '16', '--spacing', '3'],
  ['radials', '--resistivity', '100', '--length', '15:60:15ft', '--diameter', '14awg', '--depth',
    '2in', '--log', 'y', '--plot', '-'],
  // Sweeps with every digit, through every elementary function the formulas use: the page's
  // module and the native program must give the same bits.
  ['one-rod', '--length', '0.5:5:0.05', '--diameter', '5:30:5', '--resistance', '1:200:13',
    '--method', 'screen,dwight', '--format', 'csv'],
  ['rods', '--upper-resistivity', '300', '--lower-resistivity', '50', '--layer-depth',
    '0.5,1.5,3', '--length', '1:6:0.5', '--diameter', '16', '--spacing', '3', '--format', 'csv'],
  ['radials', '--upper-resistivity', '300', '--lower-resistivity', '50,3000', '--layer-depth',
    '1.5', '--length', '5:60:5', '--diameter', '2', '--depth', '100', '--count', '4,16',
    '--format', 'json'],
  ['survey', '--spacing', '1,2,4,8,16,32,64ft', '--resistance',
    '156.023,76.0905,33.0383,10.0594,2.31023,0.857049,0.412212', '--residuals', '--format', 'csv'],
  ['grid', '--resistivity', '400', '--length', '50:80:10', '--width', '70', '--spacing', '7,10',
    '--depth', '0.5', '--conductor-diameter', '10', '--rods', '0,20', '--rod-length', '7.5',
    '--rod-diameter', '16', '--fault-current', '3180', '--split', '0.6', '--x-over-r', '10',
    '--frequency', '60', '--fault-time', '0.5', '--method', 'ieee80,segments', '--format', 'csv'],
  ['grid', '--upper-resistivity', '400', '--lower-resistivity', '100', '--layer-depth', '3',
    '--length', '70', '--width', '70', '--spacing', '14', '--depth', '0.5', '--conductor-diameter',
    '10', '--rods', '20', '--rod-length', '7.5', '--rod-diameter', '16', '--current', '1908',
    '--fault-time', '0.5', '--map', '-'],
];

describe('the page against the native program', () => {
  before(async () => {
    assert.ok(existsSync(join(site, 'index.html')), `no site in ${site}: run make web`);
    server = await serveFolder(site);
    chromium = await launchBrowser();
    page = await chromium.browser.newPage();
    page.on('request', (request) => requests.push(request.url()));
    page.on('console', (message) => {
      if (message.type() === 'error') pageProblems.push(message.text());
    });
    page.on('pageerror', (error) => pageProblems.push(String(error)));
    native = new NativeTerminal(program, `soilohms-web-e2e-${process.pid}`);
    scratch = mkdtempSync(join(tmpdir(), 'soilohms-web-e2e-'));
  });

  after(async () => {
    native?.stop();
    await chromium?.close();
    await server?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
  });

  for (const c of kScreenCases) {
    test(`screens: ${c.name}`, async () => {
      native.start();
      await settledNativeScreen(kMenuPrompt);
      await openPage();
      for (const step of c.steps) await sendToNative(step);
      for (const step of c.steps) await sendToPage(step);
      const expected = await settledNativeScreen(c.marker);
      let shown = null;
      try {
        await waitFor('the page to show the native screen', async () => {
          shown = await page.evaluate(readPageScreen);
          return describeDifference(expected, shown) === '';
        });
      } catch (error) {
        throw new Error(`${error.message}\n${describeDifference(expected, shown)}`);
      }
      const nativeStatus = await waitFor('the native status', () => {
        const status = native.exitStatus();
        return status === null ? (c.status === undefined ? 'running' : null) : { status };
      });
      const pageStatus = await waitFor('the page status', () => page.evaluate(() => {
        const { status } = globalThis.soilohms;
        return status === null ? 'running' : { status };
      }).then((value) => (c.status !== undefined && value === 'running' ? null : value)));
      assert.deepEqual(pageStatus, nativeStatus);
      if (c.status !== undefined) assert.deepEqual(nativeStatus, { status: c.status });
      if (c.status !== undefined) {
        const said = await page.$eval('#screens-state', (element) => element.textContent);
        assert.match(said, new RegExp(`ended with status ${c.status}\\b`));
        assert.equal(await page.$eval('#start-again', (element) => element.hidden), false);
      }
    });
  }

  test('screens: the program starts again after it has ended', async () => {
    await openPage();
    await page.keyboard.type('q');
    await waitFor('the end', () => page.evaluate(() => globalThis.soilohms.status === 0));
    await page.click('#start-again');
    await waitFor('the menu again', async () =>
      (await page.evaluate(readPageScreen)).cells.some((row) =>
        row.map((cell) => cell.ch).join('').includes(kMenuPrompt)));
    assert.equal(await page.evaluate(() => globalThis.soilohms.status), null);
  });

  for (const args of kCommandLines) {
    test(`command: soilohms ${args.join(' ')}`, async () => {
      await openPage();
      const expected = spawnSync(program, args, { cwd: scratch, encoding: 'utf8' });
      const actual = await page.evaluate((words) => globalThis.soilohms.run(words), args);
      assert.equal(actual.stdout, expected.stdout);
      assert.equal(actual.stderr, expected.stderr);
      assert.equal(actual.status, expected.status);
    });
  }

  test('command: a long sweep, written in many pieces, byte for byte the native rows', async () => {
    await openPage();
    // 100000 rows of radials, whose formulas go through exp and log: where two libraries'
    // functions round differently a row would differ (1095 of a million did once).
    for (const format of ['table', 'csv']) {
      const args = ['radials', '--resistivity', '100', '--length', '1:100', '--diameter', '2',
        '--depth', '100', '--count', '1:1000', '--format', format];
      const expected = spawnSync(program, args, { cwd: scratch, maxBuffer: 1 << 26 });
      assert.equal(expected.status, 0, String(expected.stderr));
      assert.ok(expected.stdout.length > 1 << 21, `${expected.stdout.length} bytes`);  // many writes
      const actual = await page.evaluate((words) => globalThis.soilohms.run(words), args);
      assert.equal(describeBytes(Buffer.from(actual.stdout, 'utf8'), expected.stdout), '', format);
      assert.equal(actual.stderr, '');
      assert.equal(actual.status, 0);
    }
  });

  test('command output: every write whole, none held back for a newline, nothing added', async () => {
    await openPage();
    const pieces = [[1, 'one\ntwo'], [1, ' halves\n\nthree \u00b5'], [2, 'no newline '], [1, ''],
      [2, '\u03a9'], [1, ' last line, no newline']];
    const got = await page.evaluate(async (writes) => {
      const { compileModule, newInstance } = await import('./wasm.js');
      const { OutputSink, connectOutput } = await import('./command_output.js');
      const program = await newInstance(await compileModule());
      // Standard output keeps two lines to show, standard error all it has.
      const out = new OutputSink({ headLines: 2 });
      const err = new OutputSink({ headLines: 10 });
      connectOutput(program.FS, { out, err });
      const { FS } = program;
      // As the module writes: a view of signed bytes, the piece at an offset within it.
      const write = (fd, bytes) => {
        const memory = new Int8Array(new ArrayBuffer(bytes.length + 16), 8);
        memory.set(new Int8Array(bytes.buffer, bytes.byteOffset, bytes.length), 3);
        return FS.write(FS.getStream(fd), memory, 3, bytes.length);
      };
      const written = writes.map(([fd, text]) => write(fd, new TextEncoder().encode(text)));
      // Omega again, its two bytes (CE A9) in two writes.
      write(2, new Uint8Array([0xce]));
      write(2, new Uint8Array([0xa9]));
      const isTerminal = [1, 2].map((fd) => Boolean(FS.getStream(fd).tty));
      return {
        written, isTerminal,
        stdout: await out.blob().text(), stderr: await err.blob().text(),
        lines: [out.lines, err.lines], bytes: [out.bytes, err.bytes],
        heads: [out.headText(), err.headText()], headLines: [out.headLines, err.headLines],
      };
    }, pieces);
    assert.deepEqual(got.written, pieces.map(([, text]) => Buffer.byteLength(text)));
    assert.equal(got.stdout, 'one\ntwo halves\n\nthree \u00b5 last line, no newline');
    assert.equal(got.stderr, 'no newline \u03a9\u03a9');
    assert.deepEqual(got.lines, [3, 0]);
    assert.deepEqual(got.bytes, [Buffer.byteLength(got.stdout), Buffer.byteLength(got.stderr)]);
    assert.deepEqual(got.heads, ['one\ntwo halves\n', got.stderr]);
    assert.deepEqual(got.headLines, [2, 0]);
    assert.deepEqual(got.isTerminal, [false, false]);
  });

  test('commands panel: a chart shown and downloaded, the rows downloaded as CSV', async () => {
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    await openPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const line = 'soilohms radials --resistivity 100 --length 15:60:15ft --diameter 14awg '
      + "--depth '2in' --plot study.svg";
    const args = ['radials', '--resistivity', '100', '--length', '15:60:15ft', '--diameter', '14awg',
      '--depth', '2in', '--plot', 'study.svg'];
    const expected = spawnSync(program, args, { cwd: scratch, encoding: 'utf8' });
    await page.click('#show-commands');
    await page.$eval('#command-line', (input, text) => { input.value = text; }, line);
    await page.click('#command-form button[type=submit]');
    await waitFor('the chart', () => page.$eval('#command-chart',
      (image) => !image.hidden && image.complete && image.naturalWidth > 0));
    assert.equal(await page.$eval('#command-stdout', (element) => element.textContent), expected.stdout);
    assert.equal(await page.$eval('#command-status', (element) => element.textContent), 'Exit status 0.');
    await page.click('#download-chart');
    const chart = join(downloads, 'study.svg');
    await waitFor('the chart download', () => existsSync(chart));
    assert.equal(readFileSync(chart, 'utf8'), readFileSync(join(scratch, 'study.svg'), 'utf8'));
    await page.click('#download-csv');
    const csv = join(downloads, 'radials.csv');
    await waitFor('the CSV download', () => existsSync(csv));
    const expectedCsv = spawnSync(program, [...args.slice(0, -2), '--plot', 'study.svg', '--format', 'csv'],
      { cwd: scratch, encoding: 'utf8' });
    assert.equal(readFileSync(csv, 'utf8'), expectedCsv.stdout);
  });

  test('commands panel: the SVG files a command line names', async () => {
    await openPage();
    const cases = [
      [['grid', '--spacing', '7', '--map', 'grid.svg'], [['--map', 'map', 'grid.svg']]],
      [['radials', '--map=b.svg', '--plot', 'a.svg'], [['--plot', 'chart', 'a.svg'], ['--map', 'map', 'b.svg']]],
      [['radials', '--plot=a.svg', '--map', 'dir/b.svg'], [['--plot', 'chart', 'a.svg'], ['--map', 'map', 'dir/b.svg']]],
      [['radials', '--plot', '-', '--map=-'], []],
      [['radials', '--plot=-', '--map', '-'], []],
      [['grid', '--map', '--format'], [['--map', 'map', '--format']]],
      [['grid', '--map', 'a=b.svg'], [['--map', 'map', 'a=b.svg']]],
      [['grid', '--format', 'csv', '--map'], []],
      [['grid', '--mapping', 'x.svg', '--plots=y.svg', '--plot-x', 'z.svg'], []],
      [['grid', '--map', 'a.svg', '--map', 'b.svg'], [['--map', 'map', 'b.svg']]],
      [['radials', '--length', '5:60:5'], []],
    ];
    for (const [words, expected] of cases) {
      const found = await page.evaluate(async (line) => {
        const { svgFiles } = await import('./command_line.js');
        return svgFiles(line);
      }, words);
      assert.deepEqual(found, expected.map(([option, drawing, file]) => ({ option, drawing, file })),
        words.join(' '));
    }
  });

  test('commands panel: a grid typed and run, its map shown and downloaded as the native program draws it', async () => {
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    await openPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const args = ['grid', '--resistivity', '400', '--length', '70', '--width', '70', '--spacing', '7',
      '--depth', '0.5', '--conductor-diameter', '10', '--current', '1908', '--fault-time', '0.5',
      '--method', 'segments', '--map', 'grid.svg'];
    const line = `soilohms ${args.join(' ')}`;
    const nativeDir = mkdtempSync(join(scratch, 'native-'));
    const expected = spawnSync(program, args, { cwd: nativeDir });
    assert.equal(expected.status, 0, String(expected.stderr));
    const nativeMap = readFileSync(join(nativeDir, 'grid.svg'));
    const [, width, height] = /<svg[^>]* width="([\d.]+)" height="([\d.]+)"/.exec(nativeMap.toString('utf8'));

    // As a user: the tab, the field emptied by selecting its text, the line typed, Enter.
    await page.click('#show-commands');
    await page.click('#command-line', { count: 3 });
    await page.keyboard.press('Backspace');
    assert.equal(await page.$eval('#command-line', (input) => input.value), '');
    await page.keyboard.type(line);
    assert.equal(await page.$eval('#command-line', (input) => input.value), line);
    await page.keyboard.press('Enter');
    await waitFor('the map', () => page.$eval('#command-map', (image) =>
      !image.hidden && image.complete && image.naturalWidth > 0));

    const shown = await page.evaluate(() => {
      const image = document.getElementById('command-map');
      return {
        src: image.src,
        width: image.naturalWidth,
        height: image.naturalHeight,
        status: document.getElementById('command-status').textContent,
        stdout: document.getElementById('command-stdout').textContent,
        stderr: document.getElementById('command-stderr').textContent,
        chartHidden: document.getElementById('command-chart').hidden,
        downloadChartHidden: document.getElementById('download-chart').hidden,
        downloadMapHidden: document.getElementById('download-map').hidden,
      };
    });
    assert.equal(shown.status, 'Exit status 0.');
    assert.equal(describeBytes(Buffer.from(shown.stdout, 'utf8'), expected.stdout), '',
      'the rows differ from the native rows');
    assert.equal(shown.stderr, expected.stderr.toString('utf8'));
    assert.match(shown.src, /^blob:/);
    const image = await blobOfPage(shown.src);
    assert.equal(image.type, 'image/svg+xml');
    assert.equal(describeBytes(image.bytes, nativeMap), '', 'the map shown differs from the native map');
    assert.equal(shown.width, Math.round(Number(width)));
    assert.equal(shown.height, Math.round(Number(height)));
    assert.equal(shown.chartHidden, true);
    assert.equal(shown.downloadChartHidden, true);
    assert.equal(shown.downloadMapHidden, false);

    await page.click('#download-map');
    const map = join(downloads, 'grid.svg');
    await waitFor('the map download', () => existsSync(map));
    assert.equal(describeBytes(readFileSync(map), nativeMap), '', 'the map downloaded differs from the native map');

    // The next line, without --map, takes the map away; Run clicked this time.
    await page.click('#command-line', { count: 3 });
    await page.keyboard.type('--version');
    await page.click('#command-form button[type=submit]');
    const version = spawnSync(program, ['--version'], { encoding: 'utf8' }).stdout;
    await waitFor('the version', () => page.$eval('#command-stdout',
      (element, text) => element.textContent === text, version));
    assert.equal(await page.$eval('#command-map', (image) => image.hidden), true);
    assert.equal(await page.$eval('#download-map', (button) => button.hidden), true);
  });

  test('the page asked nothing of any other host and broke no rule of its own', () => {
    const foreign = requests.filter((url) => !url.startsWith(`${server.origin}/`) && !url.startsWith('blob:'));
    assert.deepEqual(foreign, []);
    assert.deepEqual(pageProblems, []);
  });
});
