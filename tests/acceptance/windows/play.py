#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Plays the real zornita.exe of a deployed folder under Wine on the X display in $DISPLAY, as a
player would, with the mouse and the keyboard (XTest), and checks what shows:

  play.py DIR             Wine's loader binds the common controls 6 that the manifest resource
                          asks for; the window titled as the window resource says shows; a click
                          on a number changes the money; closing the window ends the game with
                          exit code 0; and the game wrote nothing into DIR
  play.py --captions DIR  a copy named MYGAME.OLD.EXE captions its error box and its hint box
                          "Mygame" and the logarithm's box "MYGAME.OLD.EXE", while its window
                          keeps its title
  play.py --screenshot PNG DIR
                          saves a picture of the window

Titles, sizes and places come from the window resource (src/window/Unit1.ui), through the
drivers' shared module (tests/acceptance/driver.py); a place is clicked at its middle.

The game starts as a player starts it: no QT_* variable (nor WINEQT_*, which Wine would hand
on as QT_*) and no argument. Every wait is bounded; the game is killed if it outlives the
check. Its modules come through PYTHONPATH=src/window:tests/acceptance (ctest gives it; give it by hand from
the source tree)."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display, error, protocol
from Xlib.ext import xtest

# The shared module beside the drivers; the source tree is left as it was.
sys.dont_write_bytecode = True
from driver import (BAD_RANGE, OLD_COPY, TITLE, WINDOW, ZERO_RANGE,  # noqa: E402
                    box_captions)

CLIENT_SIZE = (WINDOW.geometry.width, WINDOW.geometry.height)
# What the player uses, in the window's client area.
NUMBER = WINDOW["Button1"].geometry.center
RANGE_BOX = WINDOW["ComboBox1"].geometry.center
HINT_BUTTON = WINDOW["Button5"].geometry.center
MONEY_BOX = tuple(WINDOW["Edit1"].geometry)


class Failure(Exception):
    pass


def say(text):
    print(f"play: {text}", flush=True)


class Screen:
    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        if not self.display.has_extension("XTEST"):
            raise Failure("the X server has no XTEST extension")
        self.net_wm_name = self.display.intern_atom("_NET_WM_NAME")
        self.utf8 = self.display.intern_atom("UTF8_STRING")

    def title(self, window):
        prop = window.get_full_property(self.net_wm_name, self.utf8)
        if prop is not None:
            value = prop.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        return window.get_wm_name()

    def shown(self, parent=None):
        """Every mapped window with a title, as {title: [windows]}."""
        found = {}
        try:
            children = (parent or self.root).query_tree().children
        except error.BadWindow:
            return found
        for child in children:
            try:
                if child.get_attributes().map_state == X.IsViewable:
                    title = self.title(child)
                    if title:
                        found.setdefault(title, []).append(child)
            except error.BadWindow:
                continue
            for title, windows in self.shown(child).items():
                found.setdefault(title, []).extend(windows)
        return found

    def wait_for(self, title, seconds=30, game=None):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            windows = self.shown().get(title)
            if windows:
                self.wait_painted(windows[0], deadline)
                return windows[0]
            if game is not None and game.process.poll() is not None:
                raise Failure(f"the game ended with exit code {game.process.returncode} "
                              f"before its window {title!r} showed")
            time.sleep(0.1)
        raise Failure(f"no window {title!r} showed within {seconds} s; shown: {sorted(self.shown())}")

    def wait_painted(self, window, deadline):
        """Waits until the window has drawn itself and holds still for half a second."""
        geometry = window.get_geometry()
        last, still_since = None, time.monotonic()
        while time.monotonic() < deadline:
            now = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                                   0xFFFFFFFF).data
            if now != last or len(set(now[::97])) < 3:
                last, still_since = now, time.monotonic()
            elif time.monotonic() - still_since >= 0.5:
                return
            time.sleep(0.1)

    def wait_gone(self, title, seconds=15):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if title not in self.shown():
                return
            time.sleep(0.1)
        raise Failure(f"the window {title!r} is still open")

    @staticmethod
    def client_origin(window):
        """Where the client area starts in the X window."""
        geometry = window.get_geometry()
        return client_origin((geometry.width, geometry.height), CLIENT_SIZE)

    def click(self, window, x, y):
        left, top = self.client_origin(window)
        at = self.root.translate_coords(window, left + x, top + y)
        xtest.fake_input(self.display, X.MotionNotify, x=at.x, y=at.y)
        self.display.sync()
        time.sleep(0.1)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()
        time.sleep(0.3)

    def key(self, name, *modifiers):
        codes = [self.display.keysym_to_keycode(XK.string_to_keysym(m)) for m in modifiers]
        codes.append(self.display.keysym_to_keycode(XK.string_to_keysym(name)))
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()
        time.sleep(0.05)

    def type_range(self, window, text):
        self.click(window, *RANGE_BOX)
        self.key("a", "Control_L")
        for char in text:
            self.key(char)

    def close(self, window):
        """Asks the window to close, as a window manager's close button does."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.display.sync()

    def picture(self, window, x, y, width, height):
        left, top = self.client_origin(window)
        return window.get_image(left + x, top + y, width, height, X.ZPixmap, 0xFFFFFFFF).data


def client_origin(frame, client):
    """Where a client area of the size client starts in a frame of the size frame. Wine draws the
    frame itself when no window manager runs: borders alike on three sides, the caption above."""
    border = (frame[0] - client[0]) // 2
    return border, frame[1] - client[1] - border


def red_pixels(picture, width):
    """The red pixels of a 32-bit picture (blue, green, red, unused), as (x, y): the money's
    figures."""
    return {(i // 4 % width, i // 4 // width) for i in range(0, len(picture), 4)
            if picture[i + 2] > 200 and picture[i + 1] < 80 and picture[i] < 80}


def check_figures(red, what):
    """Figures, not a stray pixel or a frame: enough red, at least half a figure high."""
    height = max((y for _, y in red), default=0) - min((y for _, y in red), default=0) + 1
    if len(red) < 40 or height < 10:
        raise Failure(f"the money box shows no figures {what} ({len(red)} red pixels, "
                      f"{height if red else 0} rows high)")


def snapshot(folder):
    state = {}
    for parent, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(parent, name)
            info = os.stat(path)
            state[os.path.relpath(path, folder)] = (info.st_size, info.st_mtime_ns)
    return state


class Game:
    """zornita.exe (or a copy of it) running under Wine."""

    def __init__(self, exe, trace_manifest=False):
        # Nothing of the host's Qt settings reaches the game.
        env = {name: value for name, value in os.environ.items()
               if not name.startswith(("QT_", "WINEQT_"))}
        env["WINEDEBUG"] = os.environ.get("WINEDEBUG", "-all")
        self.log = None
        if trace_manifest:
            env["WINEDEBUG"] = "-all,+actctx"
            self.log = tempfile.TemporaryFile("w+", encoding="utf-8", errors="replace")
        # As the Start-menu entry starts it: the program alone, in its own folder.
        self.process = subprocess.Popen(["wine", exe], cwd=os.path.dirname(exe), env=env,
                                        stdin=subprocess.DEVNULL, stderr=self.log)

    def check_manifest_bound(self, name):
        """From Wine's activation-context trace: the loader read the program's manifest
        resource and bound the common controls 6 that it asks for."""
        self.log.seek(0)
        lines = self.log.read().splitlines()
        thread = next((line.split(":")[0] for line in lines
                       if "looking for res #0001 in module" in line
                       and line.lower().endswith(name.lower() + '"')), None)
        if thread is None:
            raise Failure(f"Wine never looked for the manifest resource of {name}")
        own = [line for line in lines if line.startswith(thread + ":")]
        wanted = ('adding name=L"Microsoft.Windows.Common-Controls" version=6.0.0.0',
                  "microsoft.windows.common-controls_6595b64144ccf1df_6.0.")
        for text in wanted:
            if not any(text in line for line in own):
                raise Failure(f"Wine's loader shows no {text!r} for {name}")

    def wait(self, seconds=20):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game did not end within {seconds} s of its window closing")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def close_and_expect_zero(screen, game, window):
    screen.close(window)
    status = game.wait()
    if status != 0:
        raise Failure(f"the game ended with exit code {status}")


def play(screen, folder):
    before = snapshot(folder)
    game = Game(os.path.join(folder, "zornita.exe"), trace_manifest=True)
    try:
        started = time.monotonic()
        window = screen.wait_for(TITLE, game=game)
        say(f"the window showed after {time.monotonic() - started:.1f} s")
        width = MONEY_BOX[2]
        money = red_pixels(screen.picture(window, *MONEY_BOX), width)
        check_figures(money, "at the start")
        screen.click(window, *NUMBER)
        deadline = time.monotonic() + 5
        while (now := red_pixels(screen.picture(window, *MONEY_BOX), width)) == money:
            if time.monotonic() > deadline:
                raise Failure("a click on the top-right number left the money as it was")
            time.sleep(0.1)
        screen.wait_painted(window, time.monotonic() + 5)
        now = red_pixels(screen.picture(window, *MONEY_BOX), width)
        check_figures(now, "after a click")
        say(f"the money box shows figures ({len(money)} red pixels), and a click on a number "
            f"changed them ({len(now)})")
        close_and_expect_zero(screen, game, window)
        say("closing the window ended the game with exit code 0")
        game.check_manifest_bound("zornita.exe")
        say("Wine bound the common controls 6 that the manifest asks for")
    finally:
        game.kill()
    after = snapshot(folder)
    if after != before:
        changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
        raise Failure(f"the game wrote into its folder: {changed}")
    say("the game wrote nothing into its folder")


def expect_box(screen, title):
    box = screen.wait_for(title, 15)
    screen.close(box)
    screen.wait_gone(title)
    say(f"the box captioned {title!r} showed")


def captions(screen, folder):
    name = OLD_COPY + ".EXE"
    copy = os.path.join(folder, name)
    shutil.copyfile(os.path.join(folder, "zornita.exe"), copy)
    boxes, whole = box_captions(name)
    game = Game(copy)
    try:
        window = screen.wait_for(TITLE)
        screen.type_range(window, BAD_RANGE)
        screen.click(window, *NUMBER)
        expect_box(screen, boxes)
        screen.click(window, *HINT_BUTTON)
        expect_box(screen, boxes)
        screen.type_range(window, ZERO_RANGE)
        screen.click(window, *NUMBER)
        expect_box(screen, whole)
        if TITLE not in screen.shown():
            raise Failure(f"the window of {name} lost its caption {TITLE!r}")
        close_and_expect_zero(screen, game, window)
    finally:
        game.kill()
        os.remove(copy)


def screenshot(screen, folder, out):
    game = Game(os.path.join(folder, "zornita.exe"))
    try:
        window = screen.wait_for(TITLE)
        time.sleep(1)
        subprocess.run(["import", "-window", str(window.id), out], check=True, timeout=30)
        close_and_expect_zero(screen, game, window)
    finally:
        game.kill()
    say(f"saved {out}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--captions", action="store_true")
    parser.add_argument("--screenshot", metavar="PNG")
    parser.add_argument("folder")
    options = parser.parse_args()
    folder = os.path.abspath(options.folder)
    screen = Screen()
    try:
        if options.captions:
            captions(screen, folder)
        elif options.screenshot:
            screenshot(screen, folder, options.screenshot)
        else:
            play(screen, folder)
    except Failure as failure:
        sys.exit(f"play: {failure}")


if __name__ == "__main__":
    main()
