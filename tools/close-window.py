#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Asks the X window with the given title to close, as a window manager's close button does
(WM_DELETE_WINDOW), and waits until it is gone. Usage: close-window.py TITLE [seconds]"""
import sys
import time

from Xlib import X, display, error, protocol


def title_of(screen, window):
    # Qt writes the UTF-8 title to _NET_WM_NAME; WM_NAME may hold only a Latin-1 stand-in.
    prop = window.get_full_property(screen.intern_atom("_NET_WM_NAME"),
                                    screen.intern_atom("UTF8_STRING"))
    if prop is not None:
        value = prop.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
    return window.get_wm_name()


def find(screen, window, title):
    try:
        if title_of(screen, window) == title:
            return window
        children = window.query_tree().children
    except error.BadWindow:
        return None  # gone while we looked
    for child in children:
        found = find(screen, child, title)
        if found:
            return found
    return None


def main():
    title = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    screen = display.Display()
    root = screen.screen().root
    window = find(screen, root, title)
    if window is None:
        sys.exit(f"close-window: no window titled {title!r}")
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    screen.flush()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if find(screen, root, title) is None:
            return
        time.sleep(0.1)
    sys.exit(f"close-window: {title!r} is still open")


if __name__ == "__main__":
    main()
