// Offline and installable: the manifest as Chromium reads it, its icons, the page reloaded
// and run with its server gone, and a new version of the site taking the place of the kept
// one on the next visit with a connection. On a copy of the site served from an origin of
// its own, so that the new version touches no other test.
import assert from 'node:assert/strict';
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serveFolder } from '../static_server.mjs';
import { kMenuPrompt, nativeRun, openPage, waitFor, waitForScreen } from './harness.mjs';

// Width and height from a PNG file's header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

function refusedConnection(origin) {
  return new Promise((resolve) => {
    const asked = request(`${origin}/index.html`, () => resolve(false));
    asked.on('error', (error) => resolve(error.code === 'ECONNREFUSED'));
    asked.end();
  });
}

const isControlled = (page) => page.evaluate(() => navigator.serviceWorker.controller !== null);

export function describeOffline(env) {
  describe('offline and installable', () => {
    let folder;
    let server;
    let page;

    before(async () => {
      folder = join(env.scratch, 'offline-site');
      cpSync(env.site, folder, { recursive: true });
      server = await serveFolder(folder);
      page = await openPage(env.browser, server.origin, { problems: env.problems });
    });

    after(async () => {
      await page?.close();
      await server?.close();
    });

    test('the manifest: a name, standalone from the page itself, icons of 192 and 512 pixels', async () => {
      const cdp = await page.createCDPSession();
      const { url, errors, data } = await cdp.send('Page.getAppManifest');
      assert.equal(url, `${server.origin}/manifest.webmanifest`);
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      assert.match(manifest.name, /^SOILOHMS/);
      assert.equal(manifest.short_name, 'SOILOHMS');
      assert.equal(manifest.display, 'standalone');
      assert.equal(new URL(manifest.start_url, url).href, `${server.origin}/`);
      for (const size of [192, 512]) {
        const icon = manifest.icons.find((each) => each.sizes === `${size}x${size}`);
        assert.ok(icon, `no icon of ${size} pixels`);
        assert.equal(icon.type, 'image/png');
        assert.deepEqual(pngSize(readFileSync(join(folder, icon.src))), [size, size]);
        const loaded = await page.evaluate((src) => new Promise((resolve, reject) => {
          const image = new Image();
          image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
          image.onerror = () => reject(new Error(`${src} did not load`));
          image.src = src;
        }), icon.src);
        assert.deepEqual(loaded, [size, size]);
      }
      await waitFor('the service worker to hold the page', () => isControlled(page));
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    });

    test('once loaded, the page reloads and runs with its server gone', async () => {
      await waitFor('the service worker to hold the page', () => isControlled(page));
      await waitFor('the page to say so', () => page.$eval('#site-state',
        (state) => state.textContent === 'Works offline'));
      const { port } = new URL(server.origin);
      await server.close();
      assert.equal(await refusedConnection(server.origin), true, 'the server is still there');
      await page.reload();
      await page.evaluate(() => globalThis.soilohms.ready);
      await waitForScreen(page, kMenuPrompt);
      await page.keyboard.type('i');
      await page.keyboard.type('100 10 2 100\r');
      await waitForScreen(page, 'same radius = 2.5 ohms');
      const args = ['wenner', '--spacing', '1:4', '--resistance', '10'];
      const result = await page.evaluate((words) => globalThis.soilohms.run(words), args);
      const expected = nativeRun(env.program, args, env.scratch);
      assert.equal(result.stdout, expected.stdout.toString('utf8'));
      assert.equal(result.status, 0);
      server = await serveFolder(folder, Number(port));
    });

    test('a new version takes the place of the kept one on the next visit with a connection', async () => {
      await waitFor('the service worker to hold the page', () => isControlled(page));
      const index = join(folder, 'index.html');
      writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<title>New: '));
      const worker = join(folder, 'sw.js');
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(/soilohms-[0-9a-f]+/, 'soilohms-0000000000000001'));
      await page.reload();
      assert.doesNotMatch(await page.title(), /^New: /, 'the kept page comes first');
      await waitFor('the offer of the new version', () => page.$eval('#new-version', (button) => !button.hidden));
      await Promise.all([page.waitForNavigation(), page.click('#new-version')]);
      await page.evaluate(() => globalThis.soilohms.ready);
      assert.match(await page.title(), /^New: /);
      assert.deepEqual(await page.evaluate(() => caches.keys()), ['soilohms-0000000000000001']);
    });
  });
}
