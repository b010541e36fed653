// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The form's tool tips, with the desktop's timing: a component's tip (its data-tip) shows once
// the pointer has rested on it for half a second, where the pointer then is, and goes after the
// component's data-tip-ms (none: it stays), when the pointer leaves, at a press, or at Escape.
'use strict';

class ToolTip {
    // tip is the one role=tooltip element; area is what it shows within (the form).
    constructor(tip, area) {
        this.tip = tip;
        this.area = area;
        this.owner = null;
        this.timer = 0;
        area.addEventListener('pointerover', event => this.enter(event));
        area.addEventListener('pointermove', event => this.move(event));
        area.addEventListener('pointerleave', () => this.hide());
        area.addEventListener('pointerdown', () => this.hide(), true);
        document.addEventListener('keydown', event => {
            if (event.key === 'Escape' && (this.owner || !tip.hidden))
                this.hide();
        }, true);
    }

    hide() {
        clearTimeout(this.timer);
        this.timer = 0;
        this.tip.hidden = true;
        this.owner = null;
    }

    enter(event) {
        if (event.pointerType === 'touch')
            return;
        const owner = event.target.closest('[data-tip]');
        if (owner === this.owner)
            return;
        this.hide();
        if (!owner)
            return;
        this.owner = owner;
        this.wait(event.clientX, event.clientY);
    }

    // Each move on the component before its tip shows starts the rest again from there.
    move(event) {
        if (event.pointerType === 'touch' || !this.owner || !this.tip.hidden
            || !this.owner.contains(event.target))
            return;
        this.wait(event.clientX, event.clientY);
    }

    wait(x, y) {
        clearTimeout(this.timer);
        this.timer = setTimeout(() => {
            this.timer = 0;
            this.show(x, y);
        }, ToolTip.restMs);
    }

    show(x, y) {
        const owner = this.owner;
        const tip = this.tip;
        tip.textContent = owner.dataset.tip;
        if (owner.dataset.tipLang)
            tip.lang = owner.dataset.tipLang;
        else
            tip.removeAttribute('lang');
        tip.hidden = false;
        // Below and right of the pointer, inside the area.
        const area = this.area.getBoundingClientRect();
        const box = tip.getBoundingClientRect();
        const left = Math.max(0, Math.min(x - area.left, area.width - box.width));
        let top = y - area.top + 20;
        if (top + box.height > area.height)
            top = y - area.top - box.height - 4;
        tip.style.left = left + 'px';
        tip.style.top = top + 'px';
        // Gone after its time, though the pointer stays: a new rest on the component shows it
        // again.
        const duration = Number(owner.dataset.tipMs);
        if (duration > 0) {
            this.timer = setTimeout(() => {
                this.timer = 0;
                tip.hidden = true;
            }, duration);
        }
    }
}

// The desktop toolkit's wait before a tool tip.
ToolTip.restMs = 500;
