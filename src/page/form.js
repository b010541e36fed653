// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The page's form at run time: the ZornitaPage calls through which the game reads and writes the
// components, the components' behaviour where the browser's own differs from the desktop's, the
// form's scale, and the loading of the game's WebAssembly.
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
    window.addEventListener('resize', function () {
        rescale();
        // Text does not scale quite in proportion everywhere (WebKitGTK rounds font sizes).
        fitAll();
    });

    // ---- Captions that must fit ---------------------------------------------------------------
    // The browser's stand-in fonts may be wider than the window's, so a caption too wide for its
    // place is shrunk; the ratio is kept, as every length scales together.
    function fitCaption(element) {
        element.style.removeProperty('--fit');
        const range = document.createRange();
        range.selectNodeContents(element);
        const natural = range.getBoundingClientRect().width;
        const style = getComputedStyle(element);
        const unit = parseFloat(style.getPropertyValue('--u')) || 1;
        const room = element.dataset.room !== undefined
            ? Number(element.dataset.room) * unit
            : element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        if (natural > room && natural > 0)
            element.style.setProperty('--fit', String(Math.floor(room / natural * 980) / 1000));
    }
    function fitAll() {
        for (const element of form.querySelectorAll('[data-fit]'))
            fitCaption(element);
    }

    // ---- Buttons --------------------------------------------------------------------------------
    const buttons = form.querySelectorAll('button.c');
    for (const button of buttons) {
        const handler = button.id + 'Click';
        button.addEventListener('click', function () { call(handler); });
    }
    // A held Enter clicks once, as on the desktop.
    document.addEventListener('keydown', function (event) {
        if (event.key === 'Enter' && event.repeat && event.target instanceof HTMLButtonElement)
            event.preventDefault();
    }, true);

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

    // ---- Factor table -----------------------------------------------------------------------------
    const grid = byId('StringGrid1');
    const cells = Array.prototype.slice.call(grid.querySelectorAll('[role=gridcell]'));
    const rows = grid.querySelectorAll('[role=row]').length;
    const cols = cells.length / rows;
    let current = -1;
    let anchor = -1;
    let leftPressed = false;

    function cellAt(col, row) { return cells[row * cols + col]; }
    function colOf(cell) { return Number(cell.dataset.col); }
    function rowOf(cell) { return Number(cell.dataset.row); }

    function highlightFromAnchor(index) {
        if (anchor < 0)
            anchor = current >= 0 ? current : index;
        const c0 = Math.min(colOf(cells[anchor]), colOf(cells[index]));
        const c1 = Math.max(colOf(cells[anchor]), colOf(cells[index]));
        const r0 = Math.min(rowOf(cells[anchor]), rowOf(cells[index]));
        const r1 = Math.max(rowOf(cells[anchor]), rowOf(cells[index]));
        for (const cell of cells) {
            const inside = colOf(cell) >= c0 && colOf(cell) <= c1 && rowOf(cell) >= r0
                && rowOf(cell) <= r1;
            cell.setAttribute('aria-selected', inside ? 'true' : 'false');
        }
    }

    function makeCurrent(index) {
        const hadFocus = grid.contains(document.activeElement);
        if (current >= 0)
            cells[current].tabIndex = -1;
        current = index;
        cells[index].tabIndex = 0;
        if (hadFocus)
            cells[index].focus();
    }

    // Every move of the current cell is the game's to allow: it chooses the factor.
    function moveCurrentTo(col, row, growRange) {
        if (!call('StringGrid1SelectCell', col, row))
            return;
        const cell = cellAt(col, row);
        if (!cell)
            return;
        const index = cells.indexOf(cell);
        makeCurrent(index);
        if (!growRange || anchor < 0)
            anchor = index;
        highlightFromAnchor(index);
    }

    function focusGrid() {
        if (current >= 0)
            cells[current].focus();
    }

    function cellNearest(x, y) {
        // A drag past the table's edge stretches the range to the outermost cell.
        let best = cells[0];
        let bestDistance = Infinity;
        for (const cell of cells) {
            const box = cell.getBoundingClientRect();
            const dx = x < box.left ? box.left - x : x >= box.right ? x - box.right + 1 : 0;
            const dy = y < box.top ? box.top - y : y >= box.bottom ? y - box.bottom + 1 : 0;
            const distance = dx + dy;
            if (distance < bestDistance) {
                best = cell;
                bestDistance = distance;
            }
        }
        return cells.indexOf(best);
    }

    // The second press of a double click chooses nothing. A mouse press comes with the
    // browser's click count (on mousedown); touch and pen presses are counted here.
    let lastPress = { time: -Infinity, x: 0, y: 0, count: 0 };
    function pressCount(event) {
        const near = Math.abs(event.clientX - lastPress.x) < 10
            && Math.abs(event.clientY - lastPress.y) < 10;
        const count = near && event.timeStamp - lastPress.time < 500 ? lastPress.count + 1 : 1;
        lastPress = { time: event.timeStamp, x: event.clientX, y: event.clientY, count: count };
        return count;
    }

    function press(event, count) {
        focusGrid();
        // Found by place: the table holds the pointer captured, so events name the table.
        const hit = document.elementFromPoint(event.clientX, event.clientY);
        const cell = hit && hit.closest('[role=gridcell]');
        if (!cell || !grid.contains(cell) || count >= 2)
            return;
        if (event.shiftKey)
            highlightFromAnchor(cells.indexOf(cell));
        else
            moveCurrentTo(colOf(cell), rowOf(cell), false);
    }

    grid.addEventListener('pointerdown', function (event) {
        if (event.button !== 0)
            return;
        leftPressed = true;
        grid.setPointerCapture(event.pointerId);
        if (event.pointerType !== 'mouse') {
            // No mouse events follow, nor the browser's own focus on the touched cell.
            event.preventDefault();
            press(event, pressCount(event));
        }
    });
    // The cell under the pointer would take the focus: the current cell keeps it instead, and
    // the right button does nothing at all.
    grid.addEventListener('mousedown', function (event) {
        event.preventDefault();
        if (event.button === 0)
            press(event, event.detail || 1);
    });
    grid.addEventListener('pointermove', function (event) {
        if (leftPressed && (event.buttons & 1))
            highlightFromAnchor(cellNearest(event.clientX, event.clientY));
    });
    const release = function (event) {
        if (event.button === 0 || event.type === 'pointercancel')
            leftPressed = false;
    };
    grid.addEventListener('pointerup', release);
    grid.addEventListener('pointercancel', release);
    grid.addEventListener('wheel', function (event) { event.preventDefault(); }, { passive: false });

    grid.addEventListener('keydown', function (event) {
        if (event.altKey || event.metaKey || current < 0)
            return;
        const col = colOf(cells[current]);
        const row = rowOf(cells[current]);
        const last = cols - 1;
        let target;
        switch (event.key) {
        case 'ArrowLeft': target = event.ctrlKey ? 0 : col - 1; break;
        case 'ArrowRight': target = event.ctrlKey ? last : col + 1; break;
        case 'Home': target = 0; break;
        case 'End': target = last; break;
        case 'ArrowUp': case 'ArrowDown': case 'PageUp': case 'PageDown': case ' ':
            // One row: these lead nowhere, and the page does not scroll either.
            event.preventDefault();
            return;
        default:
            return;
        }
        event.preventDefault();
        if (target < 0 || target > last || target === col)
            return;
        moveCurrentTo(target, row, event.shiftKey);
    });

    // ---- "Up to:" box: inline completion from its list ---------------------------------------
    const combo = byId('ComboBox1');
    const comboList = byId('ComboBox1-list');
    const comboBox = byId('ComboBox1-box');
    const dropButton = comboBox.querySelector('.drop');
    const options = Array.prototype.slice.call(comboList.querySelectorAll('[role=option]'));
    const entries = options.map(function (option) { return option.textContent; });
    let currentEntry = -1;
    let activeOption = -1;
    let completing = false;

    // Whenever the text is an entry, that entry is the current one, so that the arrow keys, the
    // wheel and the list go on from it; another text leaves the current entry as it was.
    function followEntry() {
        const entry = entries.indexOf(combo.value);
        if (entry >= 0)
            currentEntry = entry;
    }
    followEntry();
    if (currentEntry < 0 && entries.length)
        currentEntry = 0;

    function replaceText(value) {
        // Through the editing commands, so that the change can be undone as typing can.
        combo.select();
        completing = true;
        const done = document.execCommand && document.execCommand('insertText', false, value);
        completing = false;
        if (!done || combo.value !== value)
            combo.value = value;
        followEntry();
    }

    function isOnePrintable(text) {
        const points = Array.from(text || '');
        return points.length === 1 && !/[\p{C}]/u.test(points[0]);
    }

    combo.addEventListener('beforeinput', function (event) {
        if (completing || event.inputType !== 'insertText' || !isOnePrintable(event.data))
            return;
        const text = combo.value;
        const start = combo.selectionStart;
        const hasSelection = start !== combo.selectionEnd;
        const typed = (hasSelection ? text.slice(0, start) : text) + event.data;
        const lowered = typed.toLowerCase();
        const entry = entries.find(function (candidate) {
            return candidate.toLowerCase().startsWith(lowered);
        });
        if (entry === undefined)
            return;
        event.preventDefault();
        replaceText(entry);
        combo.setSelectionRange(typed.length, entry.length, 'forward');
    });
    combo.addEventListener('input', followEntry);

    function setEntry(index) {
        if (index < 0 || index >= entries.length)
            return;
        currentEntry = index;
        if (combo.value !== entries[index])
            replaceText(entries[index]);
        const end = combo.value.length;
        combo.setSelectionRange(end, end);
    }

    function showActive(index) {
        activeOption = index;
        options.forEach(function (option, i) {
            option.classList.toggle('active', i === index);
            option.setAttribute('aria-selected', i === index ? 'true' : 'false');
        });
        if (index >= 0)
            combo.setAttribute('aria-activedescendant', options[index].id);
        else
            combo.removeAttribute('aria-activedescendant');
    }

    function listOpen() { return !comboList.hidden; }

    function openList() {
        comboList.hidden = false;
        // Upwards where the viewport has no room below, as a desktop list does at a screen's edge.
        comboList.classList.remove('up');
        const box = comboList.getBoundingClientRect();
        if (box.bottom > window.innerHeight
            && comboBox.getBoundingClientRect().top - box.height >= 0)
            comboList.classList.add('up');
        // Above every other component while open, whatever the box's own place.
        comboBox.style.zIndex = '300';
        combo.setAttribute('aria-expanded', 'true');
        dropButton.setAttribute('aria-expanded', 'true');
        showActive(currentEntry);
    }

    function closeList() {
        comboList.hidden = true;
        comboBox.style.removeProperty('z-index');
        combo.setAttribute('aria-expanded', 'false');
        dropButton.setAttribute('aria-expanded', 'false');
        showActive(-1);
    }

    function pick(index) {
        closeList();
        setEntry(index);
    }

    combo.addEventListener('keydown', function (event) {
        const key = event.key;
        if (listOpen()) {
            let handled = true;
            if ((key === 'ArrowUp' || key === 'ArrowDown') && event.altKey || key === 'F4'
                || key === 'Escape')
                closeList();
            else if (key === 'Enter')
                pick(activeOption);
            else if (key === 'ArrowUp' || key === 'PageUp')
                showActive(Math.max(0, activeOption - (key === 'PageUp' ? entries.length : 1)));
            else if (key === 'ArrowDown' || key === 'PageDown')
                showActive(Math.min(entries.length - 1, activeOption < 0 ? 0
                    : activeOption + (key === 'PageDown' ? entries.length : 1)));
            else if (key === 'Home' || key === 'End')
                showActive(key === 'Home' ? 0 : entries.length - 1);
            else
                handled = false;
            if (handled)
                event.preventDefault();
            return;
        }
        if ((key === 'ArrowDown' && event.altKey) || (key === 'F4' && !event.altKey
            && !event.ctrlKey && !event.shiftKey && !event.metaKey)) {
            event.preventDefault();
            openList();
        } else if ((key === 'ArrowUp' || key === 'ArrowDown') && !event.ctrlKey || key === 'PageUp'
            || key === 'PageDown') {
            event.preventDefault();
            const step = key === 'ArrowUp' || key === 'PageUp' ? -1 : 1;
            setEntry(currentEntry < 0 ? 0 : currentEntry + step);
        }
        // Enter leaves the list as it is: nothing is ever added to it.
    });
    combo.addEventListener('blur', function () {
        if (listOpen())
            closeList();
    });
    comboBox.addEventListener('wheel', function (event) {
        if (document.activeElement !== combo || listOpen() || !event.deltaY)
            return;
        event.preventDefault();
        setEntry(currentEntry + (event.deltaY > 0 ? 1 : -1));
    }, { passive: false });
    dropButton.addEventListener('mousedown', function (event) { event.preventDefault(); });
    dropButton.addEventListener('click', function () {
        combo.focus();
        if (listOpen())
            closeList();
        else
            openList();
    });
    comboList.addEventListener('mousedown', function (event) { event.preventDefault(); });
    comboList.addEventListener('pointermove', function (event) {
        const option = event.target.closest('[role=option]');
        if (option)
            showActive(options.indexOf(option));
    });
    comboList.addEventListener('click', function (event) {
        const option = event.target.closest('[role=option]');
        if (option)
            pick(options.indexOf(option));
    });

    // ---- Tool tips ---------------------------------------------------------------------------------
    const tooltip = byId('tooltip');
    const showDelayMs = 500;
    let tipTimer = 0;
    let tipOwner = null;

    function hideTip() {
        clearTimeout(tipTimer);
        tipTimer = 0;
        tooltip.hidden = true;
        tipOwner = null;
    }

    function showTip(owner, x, y) {
        tooltip.textContent = owner.dataset.tip;
        if (owner.dataset.tipLang)
            tooltip.lang = owner.dataset.tipLang;
        else
            tooltip.removeAttribute('lang');
        tooltip.hidden = false;
        // Below and right of the pointer, inside the form.
        const area = form.getBoundingClientRect();
        const box = tooltip.getBoundingClientRect();
        const left = Math.max(0, Math.min(x - area.left, area.width - box.width));
        let top = y - area.top + 20;
        if (top + box.height > area.height)
            top = y - area.top - box.height - 4;
        tooltip.style.left = left + 'px';
        tooltip.style.top = top + 'px';
        const duration = Number(owner.dataset.tipMs);
        if (duration > 0)
            tipTimer = setTimeout(hideTip, duration);
    }

    form.addEventListener('pointerover', function (event) {
        if (event.pointerType === 'touch')
            return;
        const owner = event.target.closest('[data-tip]');
        if (owner === tipOwner)
            return;
        hideTip();
        if (!owner)
            return;
        tipOwner = owner;
        const x = event.clientX;
        const y = event.clientY;
        tipTimer = setTimeout(function () {
            tipTimer = 0;
            showTip(owner, x, y);
        }, showDelayMs);
    });
    form.addEventListener('pointerleave', hideTip);
    form.addEventListener('pointerdown', hideTip, true);
    document.addEventListener('keydown', function (event) {
        if (event.key === 'Escape' && (tipOwner || !tooltip.hidden))
            hideTip();
    }, true);

    // ---- Boxes --------------------------------------------------------------------------------------
    const box = byId('box');
    const boxCaption = byId('box-caption');
    const boxIcon = byId('box-icon');
    const boxText = byId('box-text');
    const boxOk = byId('box-ok');
    let boxDone = null;
    let boxReturn = null;
    // Boxes asked for while one is open, each waiting for the one before to close.
    const boxesWaiting = [];

    function textLang(value) {
        return /[\u0400-\u04ff]/.test(value) ? 'ru' : 'en';
    }

    function closeBox() {
        if (!boxDone)
            return;
        const done = boxDone;
        boxDone = null;
        if (box.open)
            box.close();
        // Back where the focus was, or to the form when that is gone or disabled.
        let target = boxReturn;
        if (target && grid.contains(target))
            target = current >= 0 ? cells[current] : null;
        if (!target || !target.isConnected || target.disabled || !form.contains(target))
            target = form;
        target.focus();
        done();
        const next = boxesWaiting.shift();
        if (next)
            next();
    }

    function openBox(kind, caption, text) {
        return new Promise(function (resolve) {
            hideTip();
            if (listOpen())
                closeList();
            boxReturn = document.activeElement;
            boxCaption.textContent = caption;
            boxCaption.lang = textLang(caption);
            boxText.textContent = text;
            boxText.lang = textLang(text);
            // An SVG element has no hidden property; the attribute is the style sheet's.
            boxIcon.toggleAttribute('hidden', kind === 'message');
            boxDone = resolve;
            box.showModal();
            boxOk.focus();
        });
    }

    boxOk.addEventListener('click', closeBox);
    box.addEventListener('cancel', function (event) {
        event.preventDefault();
        closeBox();
    });
    box.addEventListener('keydown', function (event) {
        if (event.key === 'Enter' && !event.repeat) {
            event.preventDefault();
            closeBox();
        } else if (event.key === 'Escape') {
            event.preventDefault();
            closeBox();
        }
    });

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

    const announcement = byId('announcement');
    let announceTimer = 0;

    window.ZornitaPage = {
        setButtonCaption: function (id, text) {
            const button = element(id);
            button.textContent = text;
            fitCaption(button);
        },
        buttonCaption: function (id) { return element(id).textContent; },
        text: function (id) {
            const found = element(id);
            return found instanceof HTMLInputElement ? found.value : found.textContent;
        },
        setText: function (id, text) {
            const found = element(id);
            if (found instanceof HTMLInputElement) {
                found.value = text;
                if (found === combo)
                    followEntry();
            } else {
                found.textContent = text;
                fitCaption(found);
            }
        },
        gridCell: function (col, row) {
            const cell = cellAt(col, row);
            return cell ? cell.textContent : '';
        },
        setGridCell: function (col, row, text) {
            const cell = cellAt(col, row);
            if (!cell)
                return;
            cell.textContent = text;
            // A freshly filled table starts on its first cell, without asking the game.
            if (current < 0) {
                makeCurrent(0);
                anchor = 0;
                highlightFromAnchor(0);
            }
        },
        checked: function (id) { return element(id).checked; },
        setEnabled: function (id, enabled) {
            const button = element(id);
            if (!enabled && document.activeElement === button) {
                // The focus goes to the form, visibly, which no key changes; Tab goes on from
                // the button's place.
                focusPlace = button;
                button.disabled = true;
                form.classList.add('stand-in');
                form.focus();
                return;
            }
            button.disabled = !enabled;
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
            if (boxDone === null)
                return openBox(kind, caption, text);
            // One box at a time: a further one waits for the one before to close.
            return new Promise(function (resolve) {
                boxesWaiting.push(function () { openBox(kind, caption, text).then(resolve); });
            });
        },
        boxOpen: function () { return boxDone !== null; },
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
            if (first && !box.open)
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
    window.Module = window.Module || {};
    window.Module.onAbort = function () {
        fail('The game stopped because of an error; reloading the page starts it again.');
    };
    const game = document.createElement('script');
    game.src = program + '.js';
    game.onerror = function () {
        fail('The game could not be loaded; reloading the page tries again.');
    };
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
