#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Starts a program and times it until its first top-level window is mapped, taken from the X
MapNotify event itself rather than from polling, and until the window's first frame reaches the
screen (the first damage to the screen inside the window after the map); then reads the
program's peak resident memory once start-up has settled.

Usage: mapwait.py [--settle SECONDS] [--timeout SECONDS] [--keep | --end-at-map | --end-at-paint]
                  PROGRAM [ARG...]
Prints one line: "<ms to map> <CPU ms to map> <ms to first paint> <CPU ms to first paint>
<peak resident KiB> <pid> <window id>". The CPU times are those of all the program's threads
when the event arrived, figures that a busy machine disturbs far less than the times themselves.
The program is ended afterwards unless --keep is given; --end-at-map ends it as soon as it maps
and --end-at-paint as soon as its first frame is on the screen (the figures after that are then
"-"), so that a profiler in front of it counts start-up alone, e.g.
    bench/mapwait.py --end-at-paint valgrind --tool=callgrind build/release/src/app/zornita
The program is ended with SIGTERM, which a Qt program does not catch: it dies at once, running
nothing more, and the profiler writes what it counted until then.

Needs DISPLAY, with no window manager in the way (a private Xvfb): the window must be a child of
the root window, whose background the server never paints.
"""
import argparse
import glob
import select
import subprocess
import sys
import time

from Xlib import X, display, error
from Xlib.ext import damage

TIMEOUT_S = 30  # unless told, e.g. for a program under a profiler


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def cpu_ms(pid):
    """CPU time of all the process's threads so far, from the scheduler's own nanosecond count."""
    total_ns = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as schedstat:
                total_ns += int(schedstat.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return total_ns / 1e6


def owner_pid(window, pid_atom):
    try:
        prop = window.get_full_property(pid_atom, X.AnyPropertyType)
    except error.XError:
        return None  # gone again
    return prop.value[0] if prop is not None and len(prop.value) else None


def overlaps(area, geometry):
    return (area.x < geometry.x + geometry.width and geometry.x < area.x + area.width
            and area.y < geometry.y + geometry.height and geometry.y < area.y + area.height)


class Waiter:
    def __init__(self, screen, child, timeout_s):
        self.screen = screen
        self.child = child
        self.timeout_s = timeout_s
        self.deadline = time.monotonic() + timeout_s

    def events(self):
        """Yields (monotonic time of arrival, event) until the deadline."""
        while True:
            while self.screen.pending_events():
                event = self.screen.next_event()
                yield time.monotonic(), event
            if self.child.poll() is not None:
                sys.exit(f"mapwait: {self.child.args[0]} ended with {self.child.returncode}")
            remaining = self.deadline - time.monotonic()
            if remaining <= 0:
                self.child.kill()
                sys.exit(f"mapwait: {self.child.args[0]} showed nothing in {self.timeout_s} s")
            select.select([self.screen.fileno()], [], [], min(remaining, 0.1))

    def map(self):
        """Returns (time of the MapNotify, CPU ms then, window) for the child's first managed
        window."""
        pid_atom = self.screen.intern_atom("_NET_WM_PID")
        for arrived, event in self.events():
            if event.type != X.MapNotify or event.override:
                continue
            cpu = cpu_ms(self.child.pid)
            # The owner is asked only after the times are taken; a window of another client is
            # passed over.
            if owner_pid(event.window, pid_atom) == self.child.pid:
                return arrived, cpu, event.window

    def first_paint(self, window):
        """Returns (time of the first damage to the screen inside the window, CPU ms then)."""
        geometry = window.get_geometry()
        damage_notify = self.screen.extension_event.DamageNotify
        for arrived, event in self.events():
            if event.type == damage_notify and overlaps(event.area, geometry):
                return arrived, cpu_ms(self.child.pid)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds to wait after the first paint before reading the memory peak")
    parser.add_argument("--timeout", type=float, default=TIMEOUT_S,
                        help="seconds to wait for the map and for the first paint")
    ending = parser.add_mutually_exclusive_group()
    ending.add_argument("--keep", action="store_true", help="leave the program running")
    ending.add_argument("--end-at-map", action="store_true",
                        help="end the program as soon as its window is mapped")
    ending.add_argument("--end-at-paint", action="store_true",
                        help="end the program as soon as its first frame is on the screen")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if not options.program:
        parser.error("no program given")

    screen = display.Display()
    screen.damage_query_version()
    root = screen.screen().root
    # Every top-level window's map is reported to whoever listens on the root's substructure,
    # and every drawing on the screen to a damage object on the root.
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    root.damage_create(damage.DamageReportRawRectangles)
    screen.sync()
    while screen.pending_events():
        screen.next_event()  # the report of what the screen held before

    start = time.monotonic()
    child = subprocess.Popen(options.program, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    waiter = Waiter(screen, child, options.timeout)
    mapped, cpu, window = waiter.map()
    if options.end_at_map:
        child.terminate()
        child.wait()
        print(f"{(mapped - start) * 1000:.1f} {cpu:.1f} - - - {child.pid} {window.id}", flush=True)
        return
    painted, paint_cpu = waiter.first_paint(window)
    if options.end_at_paint:
        child.terminate()
        child.wait()
        print(f"{(mapped - start) * 1000:.1f} {cpu:.1f} {(painted - start) * 1000:.1f}"
              f" {paint_cpu:.1f} - {child.pid} {window.id}", flush=True)
        return
    # Whatever start-up defers comes after the first paint.
    time.sleep(options.settle)
    peak = peak_kib(child.pid)
    print(f"{(mapped - start) * 1000:.1f} {cpu:.1f} {(painted - start) * 1000:.1f}"
          f" {paint_cpu:.1f} {peak} {child.pid} {window.id}", flush=True)
    if not options.keep:
        child.terminate()
        child.wait()


if __name__ == "__main__":
    main()
