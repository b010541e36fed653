#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Waits for the X window with the given title to show, asks it to close, as a window manager's
close button does (WM_DELETE_WINDOW), and waits until it is gone.

    PYTHONPATH=src/window tools/close-window.py [--title TITLE] [--show SECONDS] [--close SECONDS]

The title is the game window's, from the window resource (src/window/windowresource.py), unless
told; --show bounds the wait for the window (default 15 s), --close the wait for it to go
(default 10 s)."""
import argparse
import sys
import time

from Xlib import X, display, error, protocol

# The source tree is left as it was.
sys.dont_write_bytecode = True
import windowresource  # noqa: E402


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
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--title", help="the window's title (default: the game's)")
    parser.add_argument("--show", type=float, default=15, metavar="SECONDS")
    parser.add_argument("--close", type=float, default=10, metavar="SECONDS")
    args = parser.parse_args()
    title = args.title if args.title is not None else windowresource.read().title
    screen = display.Display()
    root = screen.screen().root
    deadline = time.monotonic() + args.show
    while (window := find(screen, root, title)) is None:
        if time.monotonic() > deadline:
            sys.exit(f"close-window: no window titled {title!r} showed within {args.show:g} s")
        time.sleep(0.1)
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    screen.flush()
    deadline = time.monotonic() + args.close
    while time.monotonic() < deadline:
        if find(screen, root, title) is None:
            return
        time.sleep(0.1)
    sys.exit(f"close-window: {title!r} is still open")


if __name__ == "__main__":
    main()
