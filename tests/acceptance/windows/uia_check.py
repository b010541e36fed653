#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Reads the shipped zornita.exe through UI Automation, from outside, as Narrator, NVDA and JAWS
read it on Windows: under Wine 10 (tests/runners/wine10.sh), with our own client
(uiadump.cpp), and checks what the window resource (src/window/Unit1.ui, read by
src/window/windowresource.py) says it shows:

  - every component: its control type (from its Qt class), its name, its AutomationId
    "TForm1.<object name>" and its place; the "Up to:" field's edit; the factor table's cells;
  - Tab moves the keyboard focus through the resource's tab order, and round again; whether
    focus-changed events arrive is reported;
  - a pick renames the number buttons to the new numbers;
  - "Faster" is enabled after eleven presses and not after the twelfth;
  - the error box ("abc" in "Up to:", then a pick) and the hint box read as a dialog with its
    caption, its text and an OK button that holds the focus; after OK the focus is back where
    it was;
  - with the countdown on at its fastest, every read of the whole tree returns within 5 s, and
    the money box keeps changing meanwhile.

Usage: uia_check.py GAME_DIR, as root, on the X display in $DISPLAY. ZORNITA_WINE10 names the
chroot (wine10.sh makes it when unset); WINEPREFIX names a Wine 10 prefix of the check's own
(default: a temporary one), never a Wine 8 one. The game starts as a player starts it: no
QT_* variable, no argument, in its own folder. Every wait is bounded.
Its modules come through PYTHONPATH=src/window:tests/acceptance
(ctest gives it; give it by hand from the source tree).
"""
import os
import queue
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TREE = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
WINE10 = os.path.join(TREE, "tests", "runners", "wine10.sh")
# The shared module beside the drivers; the source tree is left as it was.
sys.dont_write_bytecode = True
from driver import ABC_ERROR, HINT_FOR_2, TITLE, box_captions  # noqa: E402
from driver import WINDOW as FORM  # noqa: E402  (WINDOW below is a control type)

# The error and hint boxes' caption, after the executable's name.
BOX_TITLE = box_captions("zornita.exe")[0]
# A read that has not returned by then is hung; how long reads take is a figure, printed, and
# compared only with reads taken by turns on the same machine at the same time.
HANG_SECONDS = 60
STARVED_RATIO = 3

# UI Automation's control type ids, for the Qt classes of the resource.
BUTTON, CHECK_BOX, COMBO_BOX, EDIT, TEXT, DATA_ITEM, WINDOW, TABLE = (
    50000, 50002, 50003, 50004, 50020, 50029, 50032, 50036)
CONTROL_TYPES = {
    "QPushButton": BUTTON,
    "QCheckBox": CHECK_BOX,
    "QComboBox": COMBO_BOX,
    "QLineEdit": EDIT,
    "QLabel": TEXT,
    "QTableWidget": TABLE,
}
# The factor table's cells, which the game fills; a cell is as big as the resource's sections.
FACTORS = [str(factor) for factor in range(2, 21)] + ["25"]
FASTER_PRESSES = 12  # from 0,4 s to 0,01 s: three coarse steps, then nine fine ones


class Failure(Exception):
    pass


def say(text):
    print(f"uia: {text}", flush=True)


# --- the window resource ------------------------------------------------------------------------

class Component:
    """A component of the resource, with what UI Automation should read of it."""

    def __init__(self, widget, window):
        self.name = widget.name
        self.qt_class = widget.base_class
        self.rect = tuple(widget.geometry)
        self.text = widget.text
        self.accessible_name = widget.accessible_name
        self.buddy = widget.buddy
        self.control_type = CONTROL_TYPES[self.qt_class]
        self.automation_id = f"{window.name}.{self.name}"

    @property
    def is_number(self):
        """A number button: the game deals its caption, the resource holds a placeholder."""
        return self.qt_class == "QPushButton" and (self.text or "").isdigit()


class Resource:
    def __init__(self, window):
        self.components = [Component(w, window) for w in window.components]
        self.by_name = {c.name: c for c in self.components}
        self.tab_order = list(window.tab_order)
        self.size = (window.geometry.width, window.geometry.height)
        grid = window.of_class("QTableWidget")
        self.cell_size = (grid.settings["horizontalHeaderDefaultSectionSize"],
                          grid.settings["verticalHeaderDefaultSectionSize"])
        for component in self.components:
            buddy = next((c for c in self.components if c.buddy == component.name), None)
            component.expected_name = (component.accessible_name
                                       or (buddy.text if buddy else None) or component.text)

    def named(self, text):
        return next(c for c in self.components if c.text == text)


# --- the tree as the client reads it -------------------------------------------------------------

class Element:
    def __init__(self, fields, parent):
        depth, kind, name, aid, rect, enabled, focused = fields
        self.depth = int(depth)
        self.control_type = int(kind) if kind.lstrip("-").isdigit() else None
        self.name, self.automation_id = unescape(name), unescape(aid)
        self.rect = tuple(int(n) for n in rect.split(",")) if rect != "-" else None
        self.enabled = enabled == "1"
        self.focused = focused == "1"
        self.parent = parent
        self.children = []

    def descendants(self):
        for child in self.children:
            yield child
            yield from child.descendants()

    def describe(self):
        return (f"[{self.control_type} {self.name!r} id={self.automation_id!r} "
                f"rect={self.rect} enabled={int(self.enabled)} focus={int(self.focused)}]")


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r"}.get(m[1], m[1]), text)


def parse_read(lines):
    """The window element, with its descendants below it, from one read's lines."""
    root, stack = None, []
    for line in lines:
        fields = line.split("\t")
        if len(fields) != 7:
            raise Failure(f"the client printed a line it should not: {line!r}")
        depth = int(fields[0])
        del stack[depth:]
        element = Element(fields, stack[-1] if stack else None)
        if element.parent:
            element.parent.children.append(element)
        else:
            root = element
        stack.append(element)
    if root is None:
        raise Failure("the client read no window")
    return root


class Tree:
    def __init__(self, root):
        self.root = root
        self.all = [root, *root.descendants()]
        self.by_id = {}
        for element in self.all:
            if element.automation_id.startswith(FORM.name + "."):
                self.by_id.setdefault(element.automation_id, element)

    def component(self, component):
        element = self.by_id.get(component.automation_id)
        if element is None:
            raise Failure(f"no element has the AutomationId {component.automation_id!r}")
        return element

    def focused(self):
        return [e for e in self.all[1:] if e.focused]


# --- Wine 10, its X display and the client --------------------------------------------------------

class Wine:
    def __init__(self, prefix):
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WINEQT_"))}
        self.env.update(WINEPREFIX=prefix, WINEDEBUG=os.environ.get("WINEDEBUG", "-all"),
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        # The client's arguments and output are UTF-8 (the window's title is Cyrillic).
        self.client_env = dict(self.env, LANG="C.UTF-8")

    def run(self, *command, seconds=60, env=None, cwd=None, check=True):
        # Output into files, not pipes: Wine's server and services, started by a command, outlive
        # it and would hold a pipe open.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            try:
                done = subprocess.run([WINE10, "run", *command], env=env or self.env, cwd=cwd,
                                      stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                      timeout=seconds)
            except subprocess.TimeoutExpired:
                raise Failure(f"{' '.join(command)} did not end within {seconds} s")
            out.seek(0)
            err.seek(0)
            done.stdout, done.stderr = out.read(), err.read()
        if check and done.returncode != 0:
            raise Failure(f"{' '.join(command)} failed ({done.returncode}): "
                          f"{done.stderr.decode(errors='replace')[-500:]}")
        return done

    def start(self, *command, env=None, cwd=None, stdin=subprocess.DEVNULL,
              stdout=subprocess.DEVNULL):
        return subprocess.Popen([WINE10, "run", *command], env=env or self.env, cwd=cwd,
                                stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL)

    def reg(self, key, name, value):
        self.run("wine", "reg", "add", key, "/v", name, "/d", value, "/f")

    def make_prefix(self):
        os.makedirs(self.env["WINEPREFIX"], exist_ok=True)
        self.run("wineserver", "-k", check=False, seconds=30)
        # The server stays warm for the whole check; Wine's own first start makes the prefix.
        self.run("wineserver", "-p", seconds=30)
        self.run("wine", "cmd", "/c", "exit", seconds=300)
        self.reg(r"HKCU\Software\Wine", "Version", "win10")
        # No window manager: Wine frames the windows itself, as Windows does.
        self.reg(r"HKCU\Software\Wine\X11 Driver", "Managed", "N")

    def stop(self):
        self.run("wineserver", "-k", check=False, seconds=30)

    def build_client(self, out):
        self.run("x86_64-w64-mingw32-g++-posix", "-std=c++20", "-O2", "-Wall", "-Wextra",
                 "-Werror", "-municode", "-static", "-o", out,
                 os.path.join(HERE, "uiadump.cpp"), "-lole32", "-loleaut32", "-luuid",
                 seconds=300)


class Client:
    """Our UI Automation client. The game's window is read by one client that walks it once and
    then reads the same elements again on request: Wine 10 takes several seconds to walk the
    window's 41 elements, and a fraction of a second to read them again."""

    def __init__(self, wine, exe):
        self.wine, self.exe = wine, exe
        self.session = self.lines = None

    def read_once(self, title, seconds=180):
        """The tree of the window titled so, walked afresh, or None when there is none."""
        done = self.wine.run("wine", self.exe, title, env=self.wine.client_env, seconds=seconds,
                             check=False)
        out = done.stdout.decode("utf-8", "replace").replace("\r\n", "\n").splitlines()
        if done.returncode == 2:
            return None
        if done.returncode != 0 or not out or not out[-1].startswith("end\t"):
            raise Failure(f"reading {title!r} failed ({done.returncode}): {out[-3:]} "
                          f"{done.stderr.decode(errors='replace')[-300:]}")
        return Tree(parse_read(out[:-1]))

    def open(self):
        self.session = self.wine.start("wine", self.exe, TITLE, "--again",
                                       env=self.wine.client_env, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE)
        self.lines = Lines(self.session)
        self.collect(60)

    def close(self):
        if self.session is not None:
            self.session.kill()
            self.session.wait()
            self.session = None

    def collect(self, seconds):
        """One read's tree, and the time the client took for it, within seconds."""
        deadline = time.monotonic() + seconds
        lines = []
        while True:
            line = self.lines.next(max(0.0, deadline - time.monotonic()))
            if line is ...:
                raise Failure(f"a read of the whole window did not return within {seconds} s")
            if line is None:
                raise Failure(f"the client ended ({self.session.wait()}) after {lines[-3:]}")
            if line.startswith("end\t"):
                return Tree(parse_read(lines)), int(line.split("\t")[1])
            lines.append(line)

    def read(self, title=TITLE, seconds=HANG_SECONDS):
        """The tree of the window titled so, or None when there is none."""
        if title != TITLE:
            return self.read_once(title)
        self.session.stdin.write(b"read\n")
        self.session.stdin.flush()
        return self.collect(seconds)[0]

    def wait_read(self, condition, title=TITLE, seconds=30, what="the tree"):
        """Reads until condition(tree) holds; returns that tree."""
        deadline = time.monotonic() + seconds
        tree = None
        while True:
            tree = self.read(title)
            if tree is not None and condition(tree):
                return tree
            if time.monotonic() > deadline:
                shown = "no window" if tree is None else [e.describe() for e in tree.all][:60]
                raise Failure(f"{what} within {seconds} s; read: {shown}")
            time.sleep(0.2)


class Lines:
    """A process's output lines as they come, read with a deadline."""

    def __init__(self, process):
        self.process, self.lines = process, queue.Queue()
        threading.Thread(target=self.pump, daemon=True).start()

    def pump(self):
        for raw in self.process.stdout:
            self.lines.put(raw.decode("utf-8", "replace").rstrip("\r\n"))
        self.lines.put(None)

    def next(self, seconds):
        try:
            return self.lines.get(timeout=seconds)
        except queue.Empty:
            return ...

    def drain(self):
        out = []
        while True:
            try:
                line = self.lines.get_nowait()
            except queue.Empty:
                return out
            if line is not None:
                out.append(line)


class Keys:
    """Keys and clicks through XTest, as a player gives them."""

    def __init__(self, wine):
        self.wine = wine

    def key(self, *names):
        self.wine.run("xdotool", "key", "--delay", "60", *names)
        time.sleep(0.3)

    def type(self, text):
        self.wine.run("xdotool", "type", "--delay", "60", text)
        time.sleep(0.3)

    def click(self, element):
        left, top, width, height = element.rect
        self.wine.run("xdotool", "mousemove", str(left + width // 2), str(top + height // 2),
                      "click", "1")
        time.sleep(0.3)


def screen_area(wine, rect):
    """The pixels of a screen rectangle, from `xwd -root` (X's window dump format)."""
    dump = wine.run("xwd", "-root", "-silent").stdout
    header = [int.from_bytes(dump[i:i + 4], "big") for i in range(0, 100, 4)]
    header_size, width, per_line, colours = header[0], header[4], header[12], header[19]
    bits = header[11]
    start = header_size + colours * 12
    left, top, w, h = rect
    step = bits // 8
    return b"".join(dump[start + (top + y) * per_line + left * step:
                         start + (top + y) * per_line + (left + w) * step] for y in range(h))


# --- the checks ---------------------------------------------------------------------------------

def check_components(tree, resource):
    # The window's element is its client area, where the resource's places start.
    left, top, width, height = tree.root.rect
    if (width, height) != resource.size:
        raise Failure(f"the window's client area is {width}x{height}, the resource says "
                      f"{resource.size[0]}x{resource.size[1]}")
    for component in resource.components:
        element = tree.component(component)
        if element.control_type != component.control_type:
            raise Failure(f"{component.name} ({component.qt_class}) reads as control type "
                          f"{element.control_type}, not {component.control_type}")
        if component.is_number:
            if not (element.name.isdigit() and int(element.name) >= 1):
                raise Failure(f"{component.name} reads as {element.name!r}, not its number")
        elif element.name != component.expected_name:
            raise Failure(f"{component.name} reads as {element.name!r}, "
                          f"not {component.expected_name!r}")
        x, y, w, h = component.rect
        place = (left + x, top + y, w, h)
        # A label is as big as its text in the machine's font, a check box's element is its
        # box and its text: both lie within their component.
        if component.qt_class in ("QLabel", "QCheckBox"):
            e = element.rect
            if not (place[0] <= e[0] and place[1] <= e[1] and e[0] + e[2] <= place[0] + w + 4
                    and e[1] + e[3] <= place[1] + h):
                raise Failure(f"{component.name} is at {e}, outside its place {place}")
        elif element.rect != place:
            raise Failure(f"{component.name} is at {element.rect}, the resource says {place}")
    say(f"all {len(resource.components)} components read with their control type, name, "
        f"AutomationId and place, in a client area of {width}x{height}")


def check_window(tree):
    root = tree.root
    if (root.control_type, root.name) != (WINDOW, TITLE):
        raise Failure(f"the window reads as {root.describe()}")
    unnamed = [e.describe() for e in tree.all if not e.name and e.automation_id]
    if unnamed:
        raise Failure(f"components without a name: {unnamed}")
    say(f"the window reads as a window named {TITLE!r}, {len(tree.all) - 1} elements below it")


def check_combo_edit(tree, resource):
    combo = next(c for c in resource.components if c.qt_class == "QComboBox")
    element = tree.component(combo)
    edits = [e for e in element.descendants() if e.control_type == EDIT]
    if len(edits) != 1:
        raise Failure(f"{combo.name} holds {len(edits)} edits: "
                      f"{[e.describe() for e in element.children]}")
    edit = edits[0]
    inside = (element.rect[0] <= edit.rect[0] and element.rect[1] <= edit.rect[1]
              and edit.rect[0] + edit.rect[2] <= element.rect[0] + element.rect[2])
    if not inside:
        raise Failure(f"the edit of {combo.name} lies outside it: {edit.describe()}")
    say(f"{combo.expected_name!r} holds its edit {edit.describe()}")
    # The edit takes the focus for the box, so a screen reader meets it there: it must be named.
    if edit.name != combo.expected_name:
        raise Failure(f"the edit in {combo.expected_name!r}, which takes the focus for it, is "
                      f"named {edit.name!r}")
    return edit


def check_cells(tree, resource):
    grid = next(c for c in resource.components if c.qt_class == "QTableWidget")
    table = tree.component(grid)
    cells = [e for e in table.descendants() if e.control_type == DATA_ITEM]
    if [c.name for c in cells] != FACTORS:
        raise Failure(f"the factor table's cells read {[c.name for c in cells]}")
    # Each section holds its cell and one line of the grid.
    width, height = resource.cell_size
    first = cells[0].rect
    for i, cell in enumerate(cells):
        if cell.rect != (first[0] + i * width, first[1], width - 1, height - 1):
            raise Failure(f"cell {cell.name!r} is at {cell.rect}, not in line {width} apart, "
                          f"{width - 1}x{height - 1}")
    if not table.focused and any(c.focused for c in cells):
        say("note: the current cell reports the keyboard focus while the table has not got it")
    say(f"the factor table holds its {len(cells)} cells as data items {FACTORS[0]} … "
        f"{FACTORS[-1]}, {width}x{height} each, side by side")


def focus_of(tree, resource):
    """The component that holds the keyboard focus (itself or an element inside it), or what
    holds it instead: a list of element descriptions when no one component does."""
    holders = set()
    for element in tree.focused():
        # Qt 6.4 gives the current cell the focus state whether or not its table has the focus.
        if element.control_type == DATA_ITEM and not element.parent.focused:
            continue
        at = element
        while at is not None and not at.automation_id.startswith(FORM.name + "."):
            at = at.parent
        holders.add(at.automation_id.split(".")[1] if at else element.describe())
    if len(holders) == 1 and (name := holders.pop()) in resource.by_name:
        return name
    return sorted(holders) or "nothing"


def check_tab_order(client, keys, wine, resource):
    listener = wine.start("wine", client.exe, "--focus", "120", env=wine.client_env,
                          stdout=subprocess.PIPE)
    events = Lines(listener)
    try:
        if events.next(30) != "listening":
            raise Failure("the focus listener did not start")
        order = resource.tab_order
        start = focus_of(client.read(), resource)
        if start not in order:
            raise Failure(f"the focus starts on {start}, which is no tab stop")
        at = order.index(start)
        holders = []
        # Once round the whole order, and on into the next round.
        for step in range(len(order) + 1):
            keys.key("Tab")
            at = (at + 1) % len(order)
            tree = client.wait_read(lambda t: focus_of(t, resource) == order[at], seconds=30,
                                    what=f"after Tab {step + 1} the focus is not on {order[at]}")
            component = tree.component(resource.by_name[order[at]])
            holders.append((component.automation_id,
                            {e.control_type for e in component.descendants()}))
        say(f"Tab moves the focus from {start} through the resource's {len(order)} tab stops "
            f"and round again: {' → '.join(order)}")
        time.sleep(1)
        seen = [line.split("\t")[1:] for line in events.drain() if line.startswith("focus\t")]
        if seen:
            # Each event names the component that has just got the focus, or, when that one
            # hands the focus on (the combo box to its edit, the table to its current cell),
            # an element of it, which has no AutomationId.
            got = [(fields[3], int(fields[1])) for fields in seen]
            if len(got) != len(holders) or not all(
                    aid == holder or (not aid and kind in inside)
                    for (aid, kind), (holder, inside) in zip(got, holders)):
                raise Failure(f"the focus-changed events name {got}, the focus went to "
                              f"{[holder for holder, _ in holders]}")
            say(f"a focus-changed event arrived for each Tab, naming the component that got "
                f"the focus or an element inside it: {got}")
        else:
            say("Wine 10 delivered no focus-changed event (AddFocusChangedEventHandler succeeded; "
                "Qt raised them, or not, unseen)")
        return bool(seen)
    finally:
        listener.kill()
        listener.wait()


def number_names(tree, resource):
    return {c.name: tree.component(c).name for c in resource.components if c.is_number}


def check_pick(client, keys, resource):
    tree = client.read()
    factor = int(tree.component(resource.by_name["Label3"]).name)
    before = number_names(tree, resource)
    picked = next(iter(before))
    keys.click(tree.component(resource.by_name[picked]))
    value = int(before[picked])
    if value % factor == 0:
        expected = {**before, picked: str(value // factor)}
        tree = client.wait_read(lambda t: number_names(t, resource) == expected, seconds=30,
                                what=f"after picking {value} (factor {factor}) no {expected}")
    else:
        # A wrong pick deals four new numbers, any of which may repeat an old one.
        time.sleep(1)
        tree = client.read()
        after = number_names(tree, resource)
        if not all(n.isdigit() and 1 <= int(n) <= 1000 for n in after.values()):
            raise Failure(f"after a wrong pick the number buttons read {after}")
        expected = after
    say(f"after picking {value} (factor {factor}) the number buttons read {expected} "
        f"(were {before})")


def read_box(client, text):
    """The box captioned as the game captions it, read whole; returns it and its OK button."""
    box = client.wait_read(lambda t: True, title=BOX_TITLE, seconds=30,
                           what=f"no box {BOX_TITLE!r}")
    root = box.root
    if (root.control_type, root.name) != (WINDOW, BOX_TITLE):
        raise Failure(f"the box reads as {root.describe()}")
    texts = [e.name for e in box.all if e.control_type == TEXT and e.name]
    if texts != [text]:
        raise Failure(f"the box's texts read {texts}, not [{text!r}]")
    buttons = [e for e in box.all if e.control_type == BUTTON]
    if [b.name for b in buttons] != ["OK"] or not buttons[0].focused:
        raise Failure(f"the box's buttons: {[b.describe() for b in buttons]}; "
                      f"one, OK, holding the focus, expected")
    return box


def close_box_and_check_focus(client, keys, resource, focus_before, what):
    keys.key("Return")
    deadline = time.monotonic() + 15
    while client.read(BOX_TITLE) is not None:
        if time.monotonic() > deadline:
            raise Failure(f"the {what} stayed open after Enter on OK")
        time.sleep(0.2)
    client.wait_read(lambda t: focus_of(t, resource) == focus_before,
                     seconds=30, what=f"after OK on the {what} the focus is not back on "
                                     f"{focus_before}")
    say(f"the {what} reads as a dialog {BOX_TITLE!r} with its text and OK holding the focus; "
        f"after OK the focus is back on {focus_before}")


def check_boxes(client, keys, resource):
    tree = client.read()
    combo = tree.component(next(c for c in resource.components if c.qt_class == "QComboBox"))
    edit = next(e for e in combo.descendants() if e.control_type == EDIT)
    keys.click(edit)
    keys.key("ctrl+a")
    keys.type("abc")
    number = next(c for c in resource.components if c.is_number)
    keys.click(tree.component(number))
    read_box(client, ABC_ERROR)
    close_box_and_check_focus(client, keys, resource, number.name, "error box")

    tree = client.read()
    factor = tree.component(resource.by_name["Label3"]).name
    hint = resource.named("Hint")
    keys.click(tree.component(hint))
    if factor == "2":
        read_box(client, HINT_FOR_2)
    else:
        raise Failure(f"the factor is {factor}, not 2, before the hint")
    close_box_and_check_focus(client, keys, resource, hint.name, "hint box")

    # "Up to:" back to its resource value for the checks after this one.
    keys.click(edit)
    keys.key("ctrl+a")
    keys.type("1000")
    keys.key("Tab")


def check_faster(client, keys, resource):
    faster = resource.named("Faster")
    slower = resource.named("Slower")
    element = client.read().component(faster)
    for _ in range(FASTER_PRESSES - 1):
        keys.click(element)
    tree = client.read()
    if not tree.component(faster).enabled:
        raise Failure(f"\"Faster\" is disabled after {FASTER_PRESSES - 1} presses")
    keys.click(element)
    tree = client.wait_read(lambda t: not t.component(faster).enabled, seconds=30,
                            what=f"\"Faster\" still enabled after {FASTER_PRESSES} presses")
    if not tree.component(slower).enabled:
        raise Failure("\"Slower\" is not enabled at the shortest period")
    say(f"\"Faster\" is enabled after {FASTER_PRESSES - 1} presses and not after "
        f"{FASTER_PRESSES}; \"Slower\" is")


def check_no_deadlock(client, keys, wine, resource, game, pairs=5):
    """The countdown at its fastest neither hangs a reader nor starves it: reads with it running
    take about as long as reads with it off, taken by turns so that whatever else loads the
    machine weighs on both alike. A hang is a read that never ends; the limit only bounds it."""
    tree = client.read()
    countdown = tree.component(next(c for c in resource.components if c.qt_class == "QCheckBox"))
    money = tree.component(resource.by_name["Edit1"])

    def timed_read(what):
        client.session.stdin.write(b"read\n")
        client.session.stdin.flush()
        try:
            return client.collect(HANG_SECONDS)[1]
        except Failure as failure:
            raise Failure(f"{failure}, {what}")

    still, running, counted = [], [], False
    for _ in range(pairs):
        still.append(timed_read("with the countdown off"))
        keys.click(countdown)
        before = screen_area(wine, money.rect)
        running.append(timed_read("with the countdown at its fastest"))
        counted = counted or screen_area(wine, money.rect) != before
        keys.click(countdown)
    if game.poll() is not None:
        raise Failure(f"the game ended ({game.returncode}) while read")
    if not counted:
        raise Failure("the money box did not change while the countdown ran at its fastest")
    off, on = statistics.median(still), statistics.median(running)
    say(f"reads of the whole tree took {min(running)}–{max(running)} ms (median {on:.0f}) with "
        f"the countdown at its fastest, {min(still)}–{max(still)} ms (median {off:.0f}) with it "
        f"off, and the money went on changing")
    if on > STARVED_RATIO * max(off, 1):
        raise Failure(f"with the countdown at its fastest a read takes {on / max(off, 1):.1f} "
                      f"times as long as with it off (limit {STARVED_RATIO})")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: uia_check.py GAME_DIR")
    folder = os.path.abspath(sys.argv[1])
    resource = Resource(FORM)
    work = tempfile.mkdtemp(prefix="zornita-uia.")
    prefix = os.environ.get("WINEPREFIX") or os.path.join(work, "wine")
    wine = Wine(prefix)
    failures = []
    game = client = None
    try:
        started = time.monotonic()
        exe = os.path.join(work, "uiadump.exe")
        wine.build_client(exe)
        wine.make_prefix()
        say(f"client built and Wine 10 prefix made in {time.monotonic() - started:.0f} s")
        client, keys = Client(wine, exe), Keys(wine)
        # As a player starts it: its own folder, no argument, nothing of the host's Qt.
        game = wine.start("wine", os.path.join(folder, "zornita.exe"), cwd=folder)
        last = resource.components[-1]
        deadline = time.monotonic() + 90
        while (tree := client.read_once(TITLE)) is None or last.automation_id not in tree.by_id:
            if time.monotonic() > deadline or game.poll() is not None:
                raise Failure("the game's window did not show with all its components")
            time.sleep(0.5)
        client.open()
        for check in (lambda: check_window(tree),
                      lambda: check_components(tree, resource),
                      lambda: check_combo_edit(tree, resource),
                      lambda: check_cells(tree, resource),
                      lambda: check_tab_order(client, keys, wine, resource),
                      lambda: check_pick(client, keys, resource),
                      lambda: check_boxes(client, keys, resource),
                      lambda: check_faster(client, keys, resource),
                      lambda: check_no_deadlock(client, keys, wine, resource, game)):
            try:
                check()
            except Failure as failure:
                failures.append(str(failure))
                say(f"FAILED: {failure}")
                # A box left open would hold up every check after this one.
                if client.read(BOX_TITLE) is not None:
                    keys.key("Return")
            if game.poll() is not None:
                failures.append(f"the game ended with {game.returncode}")
                break
    except Failure as failure:
        failures.append(str(failure))
        say(f"FAILED: {failure}")
    finally:
        if game is not None and game.poll() is None:
            game.kill()
            game.wait()
        if client is not None:
            client.close()
        wine.stop()
        subprocess.run(["rm", "-rf", work], check=False)
    if failures:
        sys.exit(f"uia: {len(failures)} checks failed")
    say("the UI Automation tree reads as the window resource says")


if __name__ == "__main__":
    main()
