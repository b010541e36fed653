// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The factor table: a grid with one tab stop whose current cell moves only when the game allows
// it, by a press of the left button (every odd press of a run: the second press of a double
// click chooses nothing), a tap, or the arrow keys, Home and End; Shift and a drag grow the
// highlighted range. The wheel and a vertical swipe are the page's, to scroll it.
'use strict';

class StringGrid {
    // selectCell(col, row) is asked before each move of the current cell and answers whether
    // the move may take place.
    constructor(element, selectCell) {
        this.element = element;
        this.selectCell = selectCell;
        this.cells = Array.from(element.querySelectorAll('[role=gridcell]'));
        this.columns = this.cells.length / element.querySelectorAll('[role=row]').length;
        this.current = -1;
        this.anchor = -1;
        this.leftPressed = false;
        this.lastPress = { time: -Infinity, x: 0, y: 0, count: 0 };
        // A touch or pen contact that has not yet pressed: it presses when it lifts (a tap) or
        // moves sideways (a drag), and not at all when the browser takes it to scroll.
        this.contact = null;

        element.addEventListener('pointerdown', event => this.pointerDown(event));
        element.addEventListener('pointermove', event => this.pointerMove(event));
        element.addEventListener('pointerup', event => this.pointerUp(event));
        element.addEventListener('pointercancel', event => this.pointerCancel(event));
        // The cell under the pointer would take the focus: the table gives it to the current
        // cell instead, and the right button does nothing at all.
        element.addEventListener('mousedown', event => {
            event.preventDefault();
            if (event.button === 0)
                this.press(event, event.detail || 1);
        });
        element.addEventListener('keydown', event => this.keyDown(event));
        // Whatever brings the focus into the table (a box closing, say) brings it to the
        // current cell.
        element.addEventListener('focusin', event => {
            const cell = this.cells[this.current];
            if (cell && event.target !== cell)
                cell.focus();
        });
    }

    cellText(col, row) {
        const cell = this.cellAt(col, row);
        return cell ? cell.textContent : '';
    }

    setCellText(col, row, text) {
        const cell = this.cellAt(col, row);
        if (!cell)
            return;
        cell.textContent = text;
        // A freshly filled table starts on its first cell, without asking the game.
        if (this.current < 0) {
            this.makeCurrent(0);
            this.anchor = 0;
            this.highlightFromAnchor(0);
        }
    }

    static col(cell) { return Number(cell.dataset.col); }
    static row(cell) { return Number(cell.dataset.row); }

    cellAt(col, row) {
        return col >= 0 && col < this.columns ? this.cells[row * this.columns + col] : undefined;
    }

    // ---- The current cell and the highlighted range ----------------------------------------

    highlightFromAnchor(index) {
        if (this.anchor < 0)
            this.anchor = this.current >= 0 ? this.current : index;
        const a = this.cells[this.anchor];
        const b = this.cells[index];
        const c0 = Math.min(StringGrid.col(a), StringGrid.col(b));
        const c1 = Math.max(StringGrid.col(a), StringGrid.col(b));
        const r0 = Math.min(StringGrid.row(a), StringGrid.row(b));
        const r1 = Math.max(StringGrid.row(a), StringGrid.row(b));
        for (const cell of this.cells) {
            const col = StringGrid.col(cell);
            const row = StringGrid.row(cell);
            const inside = col >= c0 && col <= c1 && row >= r0 && row <= r1;
            cell.setAttribute('aria-selected', inside ? 'true' : 'false');
        }
    }

    makeCurrent(index) {
        const hadFocus = this.element.contains(document.activeElement);
        if (this.current >= 0)
            this.cells[this.current].tabIndex = -1;
        this.current = index;
        this.cells[index].tabIndex = 0;
        if (hadFocus)
            this.cells[index].focus();
    }

    // Every move of the current cell is the game's to allow.
    moveCurrentTo(col, row, growRange) {
        if (!this.selectCell(col, row))
            return;
        const cell = this.cellAt(col, row);
        if (!cell)
            return;
        const index = this.cells.indexOf(cell);
        this.makeCurrent(index);
        if (!growRange || this.anchor < 0)
            this.anchor = index;
        this.highlightFromAnchor(index);
    }

    // ---- The pointer ------------------------------------------------------------------------

    cellUnder(x, y) {
        // Found by place: the table holds the pointer captured, so events name the table.
        const hit = document.elementFromPoint(x, y);
        const cell = hit && hit.closest('[role=gridcell]');
        return cell && this.element.contains(cell) ? cell : null;
    }

    cellNearest(x, y) {
        // A drag past the table's edge stretches the range to the outermost cell.
        let best = this.cells[0];
        let bestDistance = Infinity;
        for (const cell of this.cells) {
            const box = cell.getBoundingClientRect();
            const dx = x < box.left ? box.left - x : x >= box.right ? x - box.right + 1 : 0;
            const dy = y < box.top ? box.top - y : y >= box.bottom ? y - box.bottom + 1 : 0;
            if (dx + dy < bestDistance) {
                best = cell;
                bestDistance = dx + dy;
            }
        }
        return this.cells.indexOf(best);
    }

    // A mouse press comes with the browser's click count (on mousedown); touch and pen presses
    // are counted here, alike.
    countPress(event) {
        const last = this.lastPress;
        const near = Math.abs(event.clientX - last.x) < 10 && Math.abs(event.clientY - last.y) < 10;
        const count = near && event.timeStamp - last.time < 500 ? last.count + 1 : 1;
        this.lastPress = { time: event.timeStamp, x: event.clientX, y: event.clientY, count };
        return count;
    }

    // The cell is found where the pointer is before the table takes the focus: the focus may
    // scroll the page (at a browser's zoom), and the pointer would then lie over another cell.
    press(point, count, cell) {
        const pressed = cell !== undefined ? cell : this.cellUnder(point.clientX, point.clientY);
        const current = this.cells[this.current];
        if (current && !this.element.contains(document.activeElement))
            current.focus({ preventScroll: true });
        // The second press of each double click in a run chooses nothing.
        if (!pressed || count % 2 === 0)
            return;
        if (point.shiftKey)
            this.highlightFromAnchor(this.cells.indexOf(pressed));
        else
            this.moveCurrentTo(StringGrid.col(pressed), StringGrid.row(pressed), false);
    }

    pointerDown(event) {
        if (event.button !== 0)
            return;
        this.leftPressed = true;
        this.element.setPointerCapture(event.pointerId);
        if (event.pointerType === 'mouse')
            return;
        // No mouse events follow, nor the browser's own focus on the touched cell.
        event.preventDefault();
        this.contact = {
            id: event.pointerId, x: event.clientX, y: event.clientY, shiftKey: event.shiftKey,
            count: this.countPress(event), cell: this.cellUnder(event.clientX, event.clientY),
        };
    }

    pointerMove(event) {
        const contact = this.contact;
        if (contact && contact.id === event.pointerId) {
            // Past a finger's wobble, a drag along the row (the browser keeps a vertical one).
            if (Math.abs(event.clientX - contact.x) < 8)
                return;
            this.contact = null;
            this.press(contact, contact.count, contact.cell);
        }
        if (this.leftPressed && (event.buttons & 1))
            this.highlightFromAnchor(this.cellNearest(event.clientX, event.clientY));
    }

    pointerUp(event) {
        const contact = this.contact;
        if (contact && contact.id === event.pointerId) {
            this.contact = null;
            this.press(contact, contact.count, contact.cell);
        }
        if (event.button === 0)
            this.leftPressed = false;
    }

    pointerCancel(event) {
        if (this.contact && this.contact.id === event.pointerId)
            this.contact = null;
        this.leftPressed = false;
    }

    // ---- The keys ---------------------------------------------------------------------------

    keyDown(event) {
        if (event.altKey || event.metaKey || this.current < 0)
            return;
        const col = StringGrid.col(this.cells[this.current]);
        const row = StringGrid.row(this.cells[this.current]);
        const last = this.columns - 1;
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
        this.moveCurrentTo(target, row, event.shiftKey);
    }
}
