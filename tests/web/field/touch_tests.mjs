// Touch, on a phone: the key bar and the hint on each kind of screen, a number prompt's
// soft keyboard, a menu row and a calculator's row chosen by a tap, keys tapped on the bar
// giving what the native program's keyboard gives, and the page's layout upright and on
// its side.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { NativeTerminal, readPageScreen, screenText, typed } from '../screens.mjs';
import {
  kMenuPrompt, kPhone, kPhoneOnItsSide, nativeRun, openPage, rowPoint, waitFor, waitForScreen,
  waitForNativeScreen,
} from './harness.mjs';

const kAlways = ['Enter', 'Escape', 'Backspace'];

// Each kind of screen, reached by keys typed, with the keys its bar must hold and its hint.
const kScreens = [
  { name: 'the menu', keys: [], bar: [...'ABCDEFGHIJQ', ...kAlways], hint: /letter of a menu item/ },
  { name: 'a number prompt', keys: ['d'], bar: ['Space', ...kAlways], hint: /^Type a number and press Enter/,
    softKeyboard: 'decimal' },
  { name: "a calculator's results", keys: ['d', '1.5 16 50\r'], bar: [...'LDRMQ', ...kAlways],
    hint: /^Type L, D or R to change that value, M for the menu, Q to quit/ },
  { name: 'the first page of a note', keys: ['a'], bar: [...'CQ', ...kAlways], hint: /^C continues the note/ },
  { name: 'the last page of a note', keys: ['a', 'c'], bar: [...'MQ', ...kAlways], hint: /^M goes back to the menu/ },
];

const barKeys = (page) => page.$$eval('#keys button', (buttons) => buttons.map((button) => button.dataset.key));
const tapKey = async (page, key) => (await page.$(`#keys button[data-key="${key}"]`)).tap();
const promptLine = async (page) => (await page.evaluate(readPageScreen)).cells[24].map((cell) => cell.ch).join('');

function legendLabels(svg) {
  return [...svg.matchAll(/<text class="legend-label"[^>]*>([^<]*)<\/text>/g)].map((match) => match[1]);
}

export function describeTouch(env) {
  describe('touch, on a phone', () => {
    let page;
    let native;

    before(async () => {
      page = await openPage(env.browser, env.origin, { viewport: kPhone, problems: env.problems });
      native = new NativeTerminal(env.program, `soilohms-field-${process.pid}`);
    });

    after(async () => {
      native?.stop();
      await page?.close();
    });

    const restart = async () => {
      await page.setViewport(kPhone);
      await page.reload();
      await page.evaluate(() => globalThis.soilohms.ready);
    };

    test('the key bar holds the keys of the screen on show, and the hint says what they do', async () => {
      for (const screen of kScreens) {
        await restart();
        for (const keys of screen.keys) await page.keyboard.type(keys);
        await waitFor(`the bar of ${screen.name}`, async () =>
          JSON.stringify(await barKeys(page)) === JSON.stringify(screen.bar));
        assert.match(await page.$eval('#screens-state', (state) => state.textContent), screen.hint, screen.name);
        const input = await page.evaluate(() => ({
          mode: globalThis.soilohms.terminal.textarea.inputMode,
          focused: document.activeElement === globalThis.soilohms.terminal.textarea,
        }));
        assert.deepEqual(input, { mode: screen.softKeyboard ?? 'none', focused: true }, screen.name);
      }
    });

    test('rows tapped and keys of the bar give the screen that the keyboard gives', async () => {
      native.start();
      await waitFor('the native menu', () => screenText(native.screen()).includes(kMenuPrompt));
      for (const text of ['i', '100 10 2 100\r', 'r', '1000\r']) native.send(typed(text));
      await waitFor('the native result', () => screenText(native.screen()).includes('Soil = 1000.0 ohm-metres'));

      await restart();
      await page.touchscreen.tap(...Object.values(await rowPoint(page, /^\s*I\.\s/)));
      await waitForScreen(page, 'Enter resistivity of soil');
      await page.keyboard.type('100 10 2 100');
      await tapKey(page, 'Enter');
      await waitForScreen(page, 'same radius = 2.5 ohms');
      await page.touchscreen.tap(...Object.values(await rowPoint(page, /^\s*R\.\s+Resistivity/)));
      await waitForScreen(page, 'Enter resistivity of soil');
      await page.keyboard.type('99');
      await tapKey(page, 'Backspace');
      await waitFor('the Backspace', async () => /\.{4}\s+9$/.test((await promptLine(page)).trimEnd()));
      await tapKey(page, 'Escape');
      await waitFor('the Escape', async () => /\.{4}$/.test((await promptLine(page)).trimEnd()));
      await page.keyboard.type('1000');
      await tapKey(page, 'Enter');
      await waitForNativeScreen(page, native.screen());
    });

    const kLayouts = [
      { name: 'upright', viewport: kPhone, header: 'height', fills: 'width' },
      { name: 'on its side', viewport: kPhoneOnItsSide, header: 'width', fills: 'height' },
    ];

    test('upright and on its side: nothing scrolls sideways, the terminal fills the screen', async () => {
      for (const layout of kLayouts) {
        await page.setViewport(layout.viewport);
        await page.reload();
        await page.evaluate(() => globalThis.soilohms.ready);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const measured = await page.evaluate(() => {
          const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
          return { scrollWidth: document.documentElement.scrollWidth, width: innerWidth, height: innerHeight,
            header: box('header'), terminal: box('#terminal') };
        });
        const { width, height } = measured;
        assert.ok(measured.scrollWidth <= width, `${layout.name}: ${measured.scrollWidth} px wide in ${width}`);
        assert.ok(measured.header[layout.header] <= (layout.header === 'height' ? height : width) / 5,
          `${layout.name}: the header takes ${measured.header[layout.header]} px`);
        assert.ok(measured.terminal.right <= width && measured.terminal.bottom <= height, layout.name);
        const filled = measured.terminal[layout.fills] / (layout.fills === 'width' ? width : height);
        assert.ok(filled >= 0.9, `${layout.name}: the terminal fills ${filled} of the ${layout.fills}`);
      }
    });

    test('the command line, Run and a chart fit the width, the legend beneath it in readable text', async () => {
      const args = ['radials', '--resistivity', '100', '--length', '15:60:15ft', '--diameter', '14awg',
        '--depth', '2in', '--plot', 'phone.svg'];
      nativeRun(env.program, args, env.scratch);
      const labels = legendLabels(readFileSync(join(env.scratch, 'phone.svg'), 'utf8'));
      assert.ok(labels.length > 0);
      await page.setViewport(kPhone);
      await page.reload();
      await page.evaluate(() => globalThis.soilohms.ready);
      await (await page.$('#show-commands')).tap();
      await page.$eval('#command-line', (input, line) => { input.value = line; }, args.join(' '));
      await (await page.$('#run')).tap();
      await waitFor('the chart', () => page.$eval('#command-chart', (image) => !image.hidden && image.complete && image.naturalWidth > 0));
      const measured = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        const legend = document.getElementById('command-chart-legend');
        return {
          scrollWidth: document.documentElement.scrollWidth, width: innerWidth,
          line: box('command-line'), run: box('run'), chart: box('command-chart'), legend: box('command-chart-legend'),
          labels: [...legend.querySelectorAll('li')].map((item) => item.textContent.trim()),
          fontPx: parseFloat(getComputedStyle(legend).fontSize),
        };
      });
      assert.ok(measured.scrollWidth <= measured.width, `${measured.scrollWidth} px wide`);
      assert.ok(measured.line.width >= 300, `the command line is ${measured.line.width} px wide`);
      for (const part of ['line', 'run', 'chart', 'legend']) {
        assert.ok(measured[part].right <= measured.width && measured[part].width > 0, part);
      }
      assert.deepEqual(measured.labels, labels);
      assert.ok(measured.fontPx >= 12, `the legend's text is ${measured.fontPx} px`);
    });
  });
}
