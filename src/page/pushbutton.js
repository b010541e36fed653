// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// A button of the form: a click, Space or Enter calls its handler, and a held Enter clicks once,
// as on the desktop. A disabled button raises nothing.
'use strict';

class PushButton {
    constructor(element, onClick) {
        this.element = element;
        element.addEventListener('click', () => onClick());
        element.addEventListener('keydown', event => {
            if (event.key === 'Enter' && event.repeat)
                event.preventDefault();
        });
    }

    caption() { return this.element.textContent; }
    setCaption(text) { this.element.textContent = text; }
    hasFocus() { return document.activeElement === this.element; }
    setEnabled(enabled) { this.element.disabled = !enabled; }
}
