// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// Loads a Qt for WebAssembly program into the page: downloads its .wasm with a progress bar,
// starts it in the page's #screen, and lets a service worker keep the site for offline use.
// The program's name comes from the script tag (data-program), as does the .wasm's size in
// bytes (data-wasm-bytes), since a server that compresses it may not say.
'use strict';
(function () {
    const script = document.currentScript;
    const program = script.dataset.program;
    const wasmBytes = Number(script.dataset.wasmBytes);
    const screen = document.getElementById('screen');
    const status = document.getElementById('status');
    const message = document.getElementById('message');
    const progress = document.getElementById('progress');

    function say(text, fraction) {
        message.textContent = text;
        if (fraction === undefined) {
            progress.hidden = true;
        } else {
            progress.hidden = false;
            progress.value = Math.round(100 * Math.min(fraction, 1));
        }
    }

    function fail(text) {
        say(text);
        status.hidden = false;
    }

    if (typeof WebAssembly !== 'object') {
        fail('This browser cannot run the game: it does not support WebAssembly. '
            + 'A current Chrome, Edge, Firefox or Safari does.');
        return;
    }
    const probe = document.createElement('canvas');
    if (!probe.getContext('webgl2') && !probe.getContext('webgl')) {
        fail('This browser cannot draw the game: WebGL is turned off or not available.');
        return;
    }

    async function download(url, onProgress) {
        const response = await fetch(url);
        if (!response.ok)
            throw new Error(url + ': ' + response.status + ' ' + response.statusText);
        if (!response.body)
            return new Uint8Array(await response.arrayBuffer());
        const reader = response.body.getReader();
        const chunks = [];
        let received = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done)
                break;
            chunks.push(value);
            received += value.length;
            onProgress(received);
        }
        const bytes = new Uint8Array(received);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        return bytes;
    }

    function loadScript(url) {
        return new Promise(function (resolve, reject) {
            const element = document.createElement('script');
            element.src = url;
            element.onload = resolve;
            element.onerror = function () { reject(new Error(url + ': not loaded')); };
            document.body.appendChild(element);
        });
    }

    // The program's file name, which its boxes are captioned from, is the page's own.
    function pageFileName() {
        const path = location.pathname;
        return decodeURIComponent(path.substring(path.lastIndexOf('/') + 1)) || 'index.html';
    }

    async function start() {
        say('Loading the game…', 0);
        const [wasm] = await Promise.all([
            download(program + '.wasm', function (received) {
                say('Loading the game… ' + Math.floor(100 * Math.min(received / wasmBytes, 1))
                    + ' %', received / wasmBytes);
            }),
            loadScript(program + '.js'),
        ]);
        say('Starting the game…');
        createQtAppInstance({
            qtContainerElements: [screen],
            thisProgram: pageFileName(),
            instantiateWasm: function (imports, done) {
                WebAssembly.instantiate(wasm, imports).then(function (result) {
                    done(result.instance, result.module);
                }, function (error) {
                    fail('The game could not start: ' + error);
                });
                return {};
            },
            // Called just before the program's main(): once that has shown the window, the game
            // takes the page.
            onRuntimeInitialized: function () { setTimeout(started, 0); },
            print: function () {},
            printErr: function (text) { console.warn(text); },
            onAbort: function (text) { fail('The game stopped: ' + text); },
        });
    }

    function started() {
        status.hidden = true;
        // Keys go to the game without a click first.
        const canvas = screen.querySelector('canvas');
        if (canvas)
            canvas.focus();
        // Offline next time. Browsers allow service workers on https and on localhost only.
        if ('serviceWorker' in navigator)
            navigator.serviceWorker.register('sw.js').catch(function () {});
    }

    start().catch(function (error) {
        fail('The game could not be loaded: ' + error.message
            + '. Reload the page to try again.');
    });
}());
