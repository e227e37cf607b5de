// The site's service worker (sw.js, written by write_service_worker.cmake): it keeps every
// file of the site in a cache named after the site's version, so that the page loads and
// runs with no connection. Files come from that cache first, at once, connection or not.
// The browser looks for a new sw.js on each visit with a connection; a new version fetches
// all its files into a cache of its own, then waits while a page of the old one is open,
// until the page asks it to take over ('take over'), or until no such page is left; on
// taking over it deletes the old caches.
const kCache = 'soilohms-@SITE_VERSION@';
const kFiles = [
@SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) =>
    cache.addAll(kFiles.map((name) => new Request(name, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('soilohms-') && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

// Each file as kept, whatever its query; a folder's address is its index.html.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const address = new URL(request.url);
  const name = address.pathname.endsWith('/') ? new URL('index.html', address).href : request;
  event.respondWith((async () => {
    const kept = await (await caches.open(kCache)).match(name, { ignoreSearch: true });
    return kept ?? fetch(request);
  })());
});
