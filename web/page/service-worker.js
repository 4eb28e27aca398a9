// The page offline after one visit: this worker keeps exactly the page's
// own files in a cache named for this version of them and answers from it,
// going to the network only for what it does not hold. A new version of
// the page comes with a new worker (its list below changes), which fills a
// new cache and drops the old one, so the next visit gets the new page.
// The build writes the version and the files in.

const Version = '';
const Files = [];

// Named for where the page lives too: two copies of the page on one site
// keep caches of their own.
const Prefix = `spirala ${self.registration.scope} `;
const CacheName = Prefix + Version;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CacheName);
    // Fresh from the network, whatever the browser's own cache holds.
    await cache.addAll(Files.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(Prefix) && name !== CacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await caches.open(CacheName);
    return (await cache.match(event.request, { ignoreSearch: true })) ?? fetch(event.request);
  })());
});
