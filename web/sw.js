// The page's service worker: it keeps the page's files of this build, so that after one visit
// the game starts without a network. Each build names its own copy, and the copy of an older
// build is thrown away once this one is in place.
const VERSION = '@QV_PAGE_VERSION@';
const CACHE = `quelvarion-${VERSION}`;
// (In strings, so that no formatter can split the build's placeholders.)
const FILES = '@QV_PAGE_FILES@'.split(',');

self.addEventListener('install', (event) => {
  event.waitUntil(
      caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
      caches.keys()
          .then(
              (names) => Promise.all(names.filter((n) => n.startsWith('quelvarion-') && n !== CACHE)
                                         .map((n) => caches.delete(n))))
          .then(() => self.clients.claim()));
});

// The kept copy first (the page's address with any query is the page), the network for the rest.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(request, {ignoreSearch: true}))
                        .then((kept) => kept || fetch(request)));
});
