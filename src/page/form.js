// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The page's form at run time: the form's scale, its components (each a widget of its own file)
// bound to the game's handlers, the ZornitaPage calls through which the game reads and writes
// them, and the loading of the game's WebAssembly.
'use strict';
(function () {
    const script = document.currentScript;
    const program = script.dataset.program;
    const byId = function (id) { return document.getElementById(id); };
    const form = byId('TForm1');
    const root = document.documentElement;
    const status = byId('status');
    let live = false;

    // Calls into the game; nothing before it has started.
    function call(name) {
        const run = window.Module && window.Module['_' + name];
        if (!live || typeof run !== 'function')
            return undefined;
        return run.apply(null, Array.prototype.slice.call(arguments, 1));
    }

    // ---- Scale ------------------------------------------------------------------------------
    // The form fills the viewport, keeping its proportions, at the browser's 100 % zoom; zoom
    // shrinks the viewport in CSS pixels, so the zoom is multiplied back in and a larger zoom
    // still enlarges the form (the page then scrolls).
    const formWidth = Number(getComputedStyle(root).getPropertyValue('--w'));
    const formHeight = Number(getComputedStyle(root).getPropertyValue('--h'));
    const zoomLevels = [0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3,
        4, 5];

    // The zoom as the window shows it, where the window's outer width is in screen pixels and
    // the inner one in CSS pixels: Chromium's and WebKit's. Firefox gives both in CSS pixels, so
    // there it is 1: its zoom is known only from devicePixelRatio, which a screen's own scale
    // sets as well, and a page it loads zoomed starts from 100 %.
    function zoomAtLoad() {
        if (!window.outerWidth || !window.innerWidth)
            return 1;
        const ratio = window.outerWidth / window.innerWidth;
        if (!window.chrome) {
            // WebKit's zoom steps are its own: the ratio itself, where the heights agree and it
            // is more than a window's borders make.
            return Math.abs(ratio - 1) > 0.05 && window.outerHeight >= window.innerHeight * ratio
                ? ratio : 1;
        }
        let nearest = 1;
        for (const level of zoomLevels) {
            if (Math.abs(level - ratio) < Math.abs(nearest - ratio))
                nearest = level;
        }
        // The outer height adds the browser's bars to the zoomed inner height; a window narrowed
        // by a side panel (or a viewport that is not the window's) matches no zoom.
        const plausible = Math.abs(nearest - ratio) < 0.01 * nearest
            && window.outerHeight >= window.innerHeight * nearest;
        return plausible ? nearest : 1;
    }
    const ratioAtLoad = window.devicePixelRatio || 1;
    const baseRatio = ratioAtLoad / zoomAtLoad();

    function rescale() {
        // WebKit keeps devicePixelRatio at the screen's under zoom: there the window tells it.
        const ratio = window.devicePixelRatio || 1;
        const zoom = !window.chrome && ratio === ratioAtLoad ? zoomAtLoad() : ratio / baseRatio;
        // The whole viewport, scroll bars included: a form that fits it makes none, while the
        // client width still shrunk by the bar of a larger form before would leave it too narrow.
        const fit = Math.min(window.innerWidth / formWidth, window.innerHeight / formHeight);
        // A thousandth less, so that rounding never makes a scroll bar.
        const scale = Math.floor(fit * zoom * 1000) / 1000;
        root.style.setProperty('--u', scale + 'px');
    }
    rescale();
    // A new viewport may bring the other arrangement (form.css), whose places fit captions
    // otherwise, and text does not scale quite in proportion everywhere (WebKitGTK rounds font
    // sizes).
    window.addEventListener('resize', function () {
        rescale();
        fitAll();
    });

    // ---- Captions that must fit ---------------------------------------------------------------
    // The browser's stand-in fonts may be wider than the window's, so a caption too wide for its
    // place is shrunk; the ratio is kept, as every length scales together. Captions are measured
    // all in one layout, then shrunk, rather than each forcing a layout of its own.
    function fitCaptions(elements) {
        for (const element of elements)
            element.style.removeProperty('--fit');
        const fits = elements.map(function (element) {
            const range = document.createRange();
            range.selectNodeContents(element);
            const natural = range.getBoundingClientRect().width;
            const style = getComputedStyle(element);
            const unit = parseFloat(style.getPropertyValue('--u')) || 1;
            // A label's room to the form's edge is the desktop arrangement's, where it is
            // placed absolutely; in the small-screen one it has its grid area.
            const room = element.dataset.room !== undefined && style.position === 'absolute'
                ? Number(element.dataset.room) * unit
                : element.clientWidth - parseFloat(style.paddingLeft)
                    - parseFloat(style.paddingRight);
            return natural > room && natural > 0 ? Math.floor(room / natural * 980) / 1000 : 0;
        });
        elements.forEach(function (element, i) {
            if (fits[i])
                element.style.setProperty('--fit', String(fits[i]));
        });
    }
    function fitAll() {
        fitCaptions(Array.from(form.querySelectorAll('[data-fit]')));
    }
    // Captions the game wrote, fitted together once its call has returned.
    const unfitted = new Set();
    function fitCaption(element) {
        if (!unfitted.size) {
            queueMicrotask(function () {
                const elements = Array.from(unfitted);
                unfitted.clear();
                fitCaptions(elements);
            });
        }
        unfitted.add(element);
    }

    // ---- Tab order past a disabled button ---------------------------------------------------
    // The disabled button whose place in the tab order the form stands in for.
    let focusPlace = null;

    function tabStops() {
        return Array.prototype.filter.call(
            form.querySelectorAll('button, input, [tabindex="0"]'),
            function (element) {
                return !element.disabled && element.tabIndex >= 0
                    && element.getClientRects().length > 0;
            });
    }

    form.addEventListener('keydown', function (event) {
        if (event.target !== form || event.key !== 'Tab' || !focusPlace)
            return;
        const stops = tabStops();
        const place = focusPlace;
        focusPlace = null;
        if (!stops.length)
            return;
        event.preventDefault();
        const after = function (element) {
            return place.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING;
        };
        let next;
        if (event.shiftKey) {
            const before = stops.filter(function (element) { return !after(element); });
            next = before.length ? before[before.length - 1] : stops[stops.length - 1];
        } else {
            next = stops.find(after) || stops[0];
        }
        next.focus();
    });
    form.addEventListener('blur', function () {
        form.classList.remove('stand-in');
    });
    // A press on a label or on the form itself takes no focus, as on the desktop; only the form
    // is there to take it (it has a tabindex to stand in for a disabled button).
    form.addEventListener('mousedown', function (event) {
        if (event.target.closest('button, input, label, [tabindex]') === form)
            event.preventDefault();
    });

    // ---- The components ------------------------------------------------------------------------
    const buttons = new Map();
    for (const element of form.querySelectorAll('button.c')) {
        const handler = element.id + 'Click';
        buttons.set(element.id, new PushButton(element, function () { call(handler); }));
    }
    const gridElement = form.querySelector('[role=grid]');
    const selectHandler = gridElement.id + 'SelectCell';
    const grid = new StringGrid(gridElement, function (col, row) {
        return call(selectHandler, col, row);
    });
    // Components that hold a text of their own making, by id.
    const editors = new Map();
    for (const input of form.querySelectorAll('[role=combobox]'))
        editors.set(input.id, new CompletingComboBox(input));
    const toolTip = new ToolTip(byId('tooltip'), form);
    const messageBox = new MessageBox(byId('box'), form);

    // ---- Timer1 ---------------------------------------------------------------------------------
    let interval = Number(form.dataset.timer1Interval);
    let ticker = 0;

    function startTimer() {
        clearInterval(ticker);
        ticker = setInterval(function () { call('Timer1Timer'); }, interval);
    }

    // ---- What the game calls ------------------------------------------------------------------
    function element(id) {
        const found = byId(id);
        if (!found || !form.contains(found))
            throw new Error('ZornitaPage: no component ' + id);
        return found;
    }

    function button(id) {
        const found = buttons.get(id);
        if (!found)
            throw new Error('ZornitaPage: no button ' + id);
        return found;
    }

    const announcement = byId('announcement');
    let announceTimer = 0;

    window.ZornitaPage = {
        setButtonCaption: function (id, text) {
            const target = button(id);
            target.setCaption(text);
            fitCaption(target.element);
        },
        buttonCaption: function (id) { return button(id).caption(); },
        text: function (id) {
            const editor = editors.get(id);
            if (editor)
                return editor.text();
            const found = element(id);
            return found instanceof HTMLInputElement ? found.value : found.textContent;
        },
        setText: function (id, text) {
            const editor = editors.get(id);
            const found = editor ? null : element(id);
            if (editor) {
                editor.setText(text);
            } else if (found instanceof HTMLInputElement) {
                found.value = text;
            } else {
                found.textContent = text;
                fitCaption(found);
            }
        },
        gridCell: function (col, row) { return grid.cellText(col, row); },
        setGridCell: function (col, row, text) { grid.setCellText(col, row, text); },
        checked: function (id) { return element(id).checked; },
        setEnabled: function (id, enabled) {
            const target = button(id);
            if (!enabled && target.hasFocus()) {
                // The focus goes to the form, visibly, which no key changes; Tab goes on from
                // the button's place.
                focusPlace = target.element;
                target.setEnabled(false);
                form.classList.add('stand-in');
                form.focus();
                return;
            }
            target.setEnabled(enabled);
        },
        timerInterval: function () { return interval; },
        setTimerInterval: function (ms) {
            if (ms === interval)
                return;
            interval = ms;
            if (ticker)
                startTimer();
        },
        showBox: function (kind, caption, text) {
            toolTip.hide();
            return messageBox.show(kind, caption, text);
        },
        boxOpen: function () { return messageBox.isOpen(); },
        // A text of the game's, as many bytes of UTF-8 from its memory; NULs included.
        decodeUtf8: function (memory, at, length) {
            return new TextDecoder().decode(memory.slice(at, at + length));
        },
        announce: function (text) {
            clearTimeout(announceTimer);
            announcement.textContent = '';
            // A sentence like the one before is news to a screen reader only after the region
            // has been empty for a moment.
            if (text)
                announceTimer = setTimeout(function () { announcement.textContent = text; }, 100);
        },
        programFileName: function () {
            const path = location.pathname;
            const name = path.substring(path.lastIndexOf('/') + 1);
            try {
                return decodeURIComponent(name);
            } catch (error) {
                return name;
            }
        },
        decimalSeparator: function () {
            const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
            const separator = parts.find(function (part) { return part.type === 'decimal'; });
            return separator ? separator.value : '.';
        },
        ready: function () {
            live = true;
            form.removeAttribute('inert');
            form.removeAttribute('aria-busy');
            status.hidden = true;
            startTimer();
            // The first component in the tab order has the focus, as in the desktop window.
            const first = tabStops()[0];
            if (first && !messageBox.isOpen())
                first.focus();
            performance.mark('zornita-dealt');
        },
    };

    // ---- Loading --------------------------------------------------------------------------------
    fitAll();
    if (document.fonts && document.fonts.ready)
        document.fonts.ready.then(fitAll);

    function fail(sentence) {
        status.textContent = sentence;
        status.hidden = false;
    }

    if (typeof WebAssembly !== 'object') {
        fail('The game needs WebAssembly, which this browser does not support.');
        return;
    }
    const notLoaded = 'The game could not be loaded; reloading the page tries again.';
    // The WebAssembly compiles while the game's script loads (its bytes are already on their
    // way: the page asks for both at once), and the script only instantiates it.
    const wasm = program + '.wasm';
    const compiled = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(fetch(wasm)).catch(compileWhole) : compileWhole();
    function compileWhole() {
        // A server that sends no application/wasm type: compiled once it has all arrived.
        return fetch(wasm).then(function (response) {
            if (!response.ok)
                throw new Error(wasm + ': ' + response.status);
            return response.arrayBuffer();
        }).then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    compiled.catch(function () {});
    window.Module = window.Module || {};
    window.Module.onAbort = function () {
        fail('The game stopped because of an error; reloading the page starts it again.');
    };
    window.Module.instantiateWasm = function (imports, receive) {
        compiled.then(function (module) {
            return WebAssembly.instantiate(module, imports);
        }).then(function (instance) {
            receive(instance);
        }, function () {
            fail(notLoaded);
        });
        return {};
    };
    const game = document.createElement('script');
    game.src = program + '.js';
    game.onerror = function () { fail(notLoaded); };
    document.body.appendChild(game);

    // Offline next time. Browsers allow service workers only on https and on this computer.
    const host = location.hostname;
    if ('serviceWorker' in navigator && (location.protocol === 'https:' || host === 'localhost'
        || host === '127.0.0.1' || host === '[::1]')) {
        try {
            navigator.serviceWorker.register('sw.js').catch(function () {});
        } catch (error) {
            // No worker, no offline play; the game itself is not affected.
        }
    }
}());
