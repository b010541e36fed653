// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The page's modal boxes: a caption, an error icon or none, a text and one OK, which has the
// focus. OK, Enter or Escape closes the box; the focus then goes back where it was. A box asked
// for while one is open waits for it to close rather than opening above it.
'use strict';

class MessageBox {
    // dialog is the <dialog> with its caption, icon, text and OK; home takes the focus when
    // what had it is gone or disabled.
    constructor(dialog, home) {
        this.dialog = dialog;
        this.home = home;
        this.caption = document.getElementById('box-caption');
        this.icon = document.getElementById('box-icon');
        this.text = document.getElementById('box-text');
        this.ok = document.getElementById('box-ok');
        this.done = null;
        this.returnTo = null;
        this.waiting = [];

        this.ok.addEventListener('click', () => this.close());
        dialog.addEventListener('cancel', event => {
            event.preventDefault();
            this.close();
        });
        dialog.addEventListener('keydown', event => {
            // A held Enter closes once, and clicks nothing after.
            if (event.key === 'Enter' || event.key === 'Escape')
                event.preventDefault();
            if (event.key === 'Escape' || event.key === 'Enter' && !event.repeat)
                this.close();
            else
                this.scrollText(event);
        });
    }

    isOpen() { return this.done !== null; }

    // Resolves when the player has closed the box. kind 'message' has no icon.
    show(kind, caption, text) {
        if (!this.isOpen())
            return this.open(kind, caption, text);
        return new Promise(resolve => {
            this.waiting.push(() => this.open(kind, caption, text).then(resolve));
        });
    }

    open(kind, caption, text) {
        return new Promise(resolve => {
            this.returnTo = document.activeElement;
            this.caption.textContent = caption;
            this.caption.lang = MessageBox.language(caption);
            this.text.textContent = text;
            this.text.lang = MessageBox.language(text);
            // An SVG element has no hidden property; the attribute is the style sheet's.
            this.icon.toggleAttribute('hidden', kind === 'message');
            this.done = resolve;
            this.dialog.showModal();
            this.ok.focus();
        });
    }

    close() {
        if (!this.done)
            return;
        const done = this.done;
        this.done = null;
        if (this.dialog.open)
            this.dialog.close();
        let target = this.returnTo;
        if (!target || !target.isConnected || target.disabled || !this.home.contains(target))
            target = this.home;
        target.focus();
        done();
        const next = this.waiting.shift();
        if (next)
            next();
    }

    // A text taller than the box scrolls with the keys, while OK keeps the focus.
    scrollText(event) {
        const body = this.text.parentElement;
        const line = parseFloat(getComputedStyle(this.text).lineHeight) || 16;
        const page = Math.max(line, body.clientHeight - line);
        const by = { ArrowDown: line, ArrowUp: -line, PageDown: page, PageUp: -page,
            End: body.scrollHeight, Home: -body.scrollHeight }[event.key];
        if (by === undefined || event.altKey || event.ctrlKey || event.metaKey
            || body.scrollHeight <= body.clientHeight)
            return;
        event.preventDefault();
        body.scrollTop += by;
    }

    static language(text) {
        return /[\u0400-\u04ff]/.test(text) ? 'ru' : 'en';
    }
}
