// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// Keeps the site's few files, so that the game starts without a network after its first load.
// The cache's name changes with the files' contents: a new build replaces the old copy whole.
'use strict';
const cacheName = '@CACHE_NAME@';
const files = @FILES@;

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(cacheName).then(function (cache) {
        return cache.addAll(files);
    }).then(function () {
        return self.skipWaiting();
    }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name !== cacheName;
        }).map(function (name) {
            return caches.delete(name);
        }));
    }).then(function () {
        return self.clients.claim();
    }));
});

// The site's own files from the copy, anything else from the network as usual.
self.addEventListener('fetch', function (event) {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.open(cacheName).then(function (cache) {
        return cache.match(event.request, { ignoreSearch: true });
    }).then(function (kept) {
        return kept || fetch(event.request);
    }));
});
