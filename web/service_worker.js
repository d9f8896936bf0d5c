// Keeps the served page usable offline. Every file comes from the network
// while there is one, checked with the server rather than taken from the
// browser's HTTP cache (a server may send no cache headers, and a file
// days old then counts as fresh for hours), so a visit shows the newest
// build at once; the copy of
// this build's files, stored when the worker installs, answers without a
// network. A new build is a new worker (its version is its files'), which
// stores the new files and drops the old ones.
'use strict';
const cacheName = 'reflection-zy-@VERSION@';
const files = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((f) => new Request(f, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('reflection-zy-') && n !== cacheName)
          .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// A file shared to the installed app: kept for the page, which opens it.
async function shared(request) {
  const file = (await request.formData()).get('file');
  if (file instanceof File) {
    const cache = await caches.open('rzy-shared');
    await cache.put('file', new Response(file, {headers: {'x-file-name': encodeURIComponent(file.name)}}));
  }
  return Response.redirect('reflection-zy.html?shared', 303);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method === 'POST' && new URL(request.url).searchParams.has('share')) {
    event.respondWith(shared(request));
    return;
  }
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request, {cache: 'no-cache'}).catch(() => caches.open(cacheName)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((stored) => stored || (request.mode === 'navigate' ? caches.open(cacheName)
          .then((cache) => cache.match('reflection-zy.html')) : undefined))
      .then((stored) => stored || Response.error())));
});
