// The keyboard and a screen reader: the key that takes the focus out of the terminal (which
// keeps Tab for the program), the focus on Start again once the program has ended, and the
// live region that reads out the screen as it changes.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { kMenuPrompt, openPage, pageLines, waitFor, waitForScreen } from './harness.mjs';

const focusedId = (page) => page.evaluate(() => (document.activeElement === globalThis.soilohms.terminal.textarea
  ? 'terminal' : document.activeElement?.id || document.activeElement?.textContent));

async function press(page, chord) {
  const keys = chord.split('+');
  for (const key of keys) await page.keyboard.down(key);
  for (const key of keys.reverse()) await page.keyboard.up(key);
}

export function describeKeyboard(env) {
  describe('the keyboard and a screen reader', () => {
    let page;

    before(async () => {
      page = await openPage(env.browser, env.origin, { problems: env.problems });
    });

    after(async () => page?.close());

    const restart = async () => {
      await page.reload();
      await page.evaluate(() => globalThis.soilohms.ready);
    };

    test('Ctrl-] and F6 take the focus out of the terminal, and give the program no key; Tab stays in', async () => {
      for (const chord of ['Control+BracketRight', 'F6']) {
        await restart();
        await page.keyboard.type('i');
        await waitForScreen(page, 'Enter resistivity of soil');
        await page.keyboard.press('Tab');
        assert.equal(await focusedId(page), 'terminal', 'Tab left the terminal');
        const before = await pageLines(page);
        await press(page, chord);
        const after = await focusedId(page);
        assert.notEqual(after, 'terminal', `${chord} left the focus in the terminal`);
        assert.equal(await page.evaluate(() => document.getElementById('screens-side').contains(document.activeElement)), true);
        assert.deepEqual(await pageLines(page), before, `${chord} reached the program`);
        assert.match(await page.$eval('.leave-hint', (hint) => hint.textContent), /Ctrl-\] or F6 leaves the terminal/);
      }
    });

    test('after Q the focus is on Start again, and Enter starts the program again', async () => {
      await restart();
      await page.keyboard.type('q');
      await waitFor('the end', () => page.evaluate(() => globalThis.soilohms.status === 0));
      await waitFor('the focus on Start again', async () => (await focusedId(page)) === 'start-again');
      await page.keyboard.press('Enter');
      await waitForScreen(page, kMenuPrompt);
      assert.equal(await page.evaluate(() => globalThis.soilohms.status), null);
      assert.equal(await focusedId(page), 'terminal');
    });

    test('away from a touch screen the key bar comes out on request, and stays as chosen', async () => {
      await restart();
      const bar = () => page.$eval('#keys', (keys) => ({
        hidden: keys.hidden, pressed: document.getElementById('show-keys').getAttribute('aria-pressed'),
      }));
      assert.deepEqual(await bar(), { hidden: true, pressed: 'false' });
      await page.click('#show-keys');
      assert.deepEqual(await bar(), { hidden: false, pressed: 'true' });
      await page.click('#keys button[data-key="D"]');
      await waitForScreen(page, 'Enter length or depth of rod');
      await restart();
      assert.deepEqual(await bar(), { hidden: false, pressed: 'true' });
      await page.click('#show-keys');
      await restart();
      assert.deepEqual(await bar(), { hidden: true, pressed: 'false' });
      await page.evaluate(() => localStorage.removeItem('soilohms-keys'));
    });

    test("the live region reads out the screen as it changes", async () => {
      await restart();
      const said = () => page.$eval('#screen-text', (region) => region.textContent);
      const kSteps = [
        { keys: '', says: [kMenuPrompt, 'MENU', 'Simple methods of measuring resistance'] },
        { keys: 'd', says: ['CALCULATION OF SOIL RESISTIVITY', 'Enter length or depth of rod'] },
        { keys: '1.5 16 50\r', says: ['Soil resistivity in vicinity of rod = 79.5 ohm-metres'] },
      ];
      assert.equal(await page.$eval('#screen-text', (region) => region.getAttribute('aria-live')), 'polite');
      for (const step of kSteps) {
        await page.keyboard.type(step.keys);
        await waitFor(`the region to say ${step.says.join(', ')}`, async () => {
          const text = await said();
          return step.says.every((part) => text.includes(part));
        });
      }
      const label = await page.evaluate(() => globalThis.soilohms.terminal.textarea.getAttribute('aria-label'));
      assert.match(label, /SOILOHMS/);
    });
  });
}
