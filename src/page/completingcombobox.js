// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// An editable combo box with inline completion from its list, as the desktop's: typing
// completes to the first entry that starts with the text (the completion selected), the arrow
// keys, Page Up and Page Down and the wheel step through the entries, and Alt+Down, F4 or the
// drop button open the list. Nothing is ever added to the list.
'use strict';

class CompletingComboBox {
    // input is the role=combobox text field; its box holds the drop button, and the list is
    // the listbox that it controls.
    constructor(input) {
        this.input = input;
        this.box = input.closest('.combo');
        this.list = document.getElementById(input.getAttribute('aria-controls'));
        this.dropButton = this.box.querySelector('.drop');
        this.options = Array.from(this.list.querySelectorAll('[role=option]'));
        this.entries = this.options.map(option => option.textContent);
        this.currentEntry = -1;
        this.activeOption = -1;
        this.completing = false;
        this.followEntry();
        if (this.currentEntry < 0 && this.entries.length)
            this.currentEntry = 0;

        input.addEventListener('beforeinput', event => this.complete(event));
        input.addEventListener('input', () => this.followEntry());
        input.addEventListener('keydown', event => this.keyDown(event));
        input.addEventListener('blur', () => {
            if (this.listOpen())
                this.closeList();
        });
        this.box.addEventListener('wheel', event => {
            if (document.activeElement !== input || this.listOpen() || !event.deltaY)
                return;
            event.preventDefault();
            this.setEntry(this.currentEntry + (event.deltaY > 0 ? 1 : -1));
        }, { passive: false });
        this.dropButton.addEventListener('mousedown', event => event.preventDefault());
        this.dropButton.addEventListener('click', () => {
            input.focus();
            if (this.listOpen())
                this.closeList();
            else
                this.openList();
        });
        this.list.addEventListener('mousedown', event => event.preventDefault());
        this.list.addEventListener('pointermove', event => {
            const option = event.target.closest('[role=option]');
            if (option)
                this.showActive(this.options.indexOf(option));
        });
        this.list.addEventListener('click', event => {
            const option = event.target.closest('[role=option]');
            if (option)
                this.pick(this.options.indexOf(option));
        });
    }

    text() { return this.input.value; }

    setText(text) {
        this.input.value = text;
        this.followEntry();
    }

    // Whenever the text is an entry, that entry is the current one, so that the arrow keys, the
    // wheel and the list go on from it; another text leaves the current entry as it was.
    followEntry() {
        const entry = this.entries.indexOf(this.input.value);
        if (entry >= 0)
            this.currentEntry = entry;
    }

    replaceText(value) {
        // Through the editing commands, so that the change can be undone as typing can.
        const input = this.input;
        input.select();
        this.completing = true;
        const done = document.execCommand && document.execCommand('insertText', false, value);
        this.completing = false;
        if (!done || input.value !== value)
            input.value = value;
        this.followEntry();
    }

    complete(event) {
        if (this.completing || event.inputType !== 'insertText'
            || !CompletingComboBox.isOnePrintable(event.data))
            return;
        const input = this.input;
        const start = input.selectionStart;
        const hasSelection = start !== input.selectionEnd;
        const typed = (hasSelection ? input.value.slice(0, start) : input.value) + event.data;
        const lowered = typed.toLowerCase();
        const entry = this.entries.find(candidate => candidate.toLowerCase().startsWith(lowered));
        if (entry === undefined)
            return;
        event.preventDefault();
        this.replaceText(entry);
        input.setSelectionRange(typed.length, entry.length, 'forward');
    }

    setEntry(index) {
        if (index < 0 || index >= this.entries.length)
            return;
        this.currentEntry = index;
        if (this.input.value !== this.entries[index])
            this.replaceText(this.entries[index]);
        const end = this.input.value.length;
        this.input.setSelectionRange(end, end);
    }

    // ---- The list ---------------------------------------------------------------------------

    listOpen() { return !this.list.hidden; }

    showActive(index) {
        this.activeOption = index;
        this.options.forEach((option, i) => {
            option.classList.toggle('active', i === index);
            option.setAttribute('aria-selected', i === index ? 'true' : 'false');
        });
        if (index >= 0)
            this.input.setAttribute('aria-activedescendant', this.options[index].id);
        else
            this.input.removeAttribute('aria-activedescendant');
    }

    openList() {
        const list = this.list;
        list.hidden = false;
        // Upwards where the viewport has no room below, as a desktop list does at a screen's edge.
        list.classList.remove('up');
        const box = list.getBoundingClientRect();
        if (box.bottom > window.innerHeight
            && this.box.getBoundingClientRect().top - box.height >= 0)
            list.classList.add('up');
        // Above every other component while open, whatever the box's own place.
        this.box.style.zIndex = '300';
        this.setExpanded(true);
        this.showActive(this.currentEntry);
    }

    closeList() {
        this.list.hidden = true;
        this.box.style.removeProperty('z-index');
        this.setExpanded(false);
        this.showActive(-1);
    }

    setExpanded(expanded) {
        this.input.setAttribute('aria-expanded', String(expanded));
        this.dropButton.setAttribute('aria-expanded', String(expanded));
    }

    pick(index) {
        this.closeList();
        this.setEntry(index);
    }

    keyDown(event) {
        const key = event.key;
        const count = this.entries.length;
        if (this.listOpen()) {
            let handled = true;
            if ((key === 'ArrowUp' || key === 'ArrowDown') && event.altKey || key === 'F4'
                || key === 'Escape')
                this.closeList();
            else if (key === 'Enter')
                this.pick(this.activeOption);
            else if (key === 'ArrowUp' || key === 'PageUp')
                this.showActive(Math.max(0, this.activeOption - (key === 'PageUp' ? count : 1)));
            else if (key === 'ArrowDown' || key === 'PageDown')
                this.showActive(Math.min(count - 1, this.activeOption < 0 ? 0
                    : this.activeOption + (key === 'PageDown' ? count : 1)));
            else if (key === 'Home' || key === 'End')
                this.showActive(key === 'Home' ? 0 : count - 1);
            else
                handled = false;
            if (handled)
                event.preventDefault();
            return;
        }
        if ((key === 'ArrowDown' && event.altKey) || (key === 'F4' && !event.altKey
            && !event.ctrlKey && !event.shiftKey && !event.metaKey)) {
            event.preventDefault();
            this.openList();
        } else if ((key === 'ArrowUp' || key === 'ArrowDown') && !event.ctrlKey || key === 'PageUp'
            || key === 'PageDown') {
            event.preventDefault();
            const step = key === 'ArrowUp' || key === 'PageUp' ? -1 : 1;
            this.setEntry(this.currentEntry < 0 ? 0 : this.currentEntry + step);
        }
        // Enter leaves the list as it is: nothing is ever added to it.
    }

    static isOnePrintable(text) {
        const points = Array.from(text || '');
        return points.length === 1 && !/[\p{C}]/u.test(points[0]);
    }
}
