#!/usr/bin/python3
"""Starts a program and times it until its first top-level window is mapped, taken from the X
MapNotify event itself rather than from polling, then reads the program's peak resident memory
once start-up has settled.

Usage: mapwait.py [--settle SECONDS] [--keep] PROGRAM [ARGUMENT...]
Prints one line: "<milliseconds to map> <CPU milliseconds to map> <peak resident KiB> <pid>
<window id>"; the CPU time is that of all the program's threads when the map arrived, a figure
that a busy machine disturbs far less than the time itself. The program is ended afterwards
unless --keep is given. Needs DISPLAY, with no window manager in the way (a
private Xvfb): the window must be a child of the root window.
"""
import argparse
import glob
import select
import subprocess
import sys
import time

from Xlib import X, display, error

TIMEOUT_S = 30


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


def owner_pid(screen, window, pid_atom):
    try:
        prop = window.get_full_property(pid_atom, X.AnyPropertyType)
    except error.XError:
        return None  # gone again
    return prop.value[0] if prop is not None and len(prop.value) else None


def wait_for_map(screen, child):
    """Returns (monotonic time of the MapNotify, CPU ms then, window) for the child's first
    managed window."""
    pid_atom = screen.intern_atom("_NET_WM_PID")
    deadline = time.monotonic() + TIMEOUT_S
    while True:
        while screen.pending_events():
            event = screen.next_event()
            if event.type != X.MapNotify or event.override:
                continue
            mapped = time.monotonic()
            cpu = cpu_ms(child.pid)
            # The owner is asked only after the times are taken; a window of another client is
            # passed over.
            if owner_pid(screen, event.window, pid_atom) == child.pid:
                return mapped, cpu, event.window
        if child.poll() is not None:
            sys.exit(f"mapwait: {child.args[0]} ended with {child.returncode} before it mapped")
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            child.kill()
            sys.exit(f"mapwait: no window from {child.args[0]} in {TIMEOUT_S} s")
        select.select([screen.fileno()], [], [], min(remaining, 0.1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds to wait after the map before reading the memory peak")
    parser.add_argument("--keep", action="store_true", help="leave the program running")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if not options.program:
        parser.error("no program given")

    screen = display.Display()
    # Every top-level window's map is reported to whoever listens on the root's substructure.
    screen.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    screen.sync()

    start = time.monotonic()
    child = subprocess.Popen(options.program, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    mapped, cpu, window = wait_for_map(screen, child)
    # The first paint and whatever start-up defers come after the map.
    time.sleep(options.settle)
    peak = peak_kib(child.pid)
    print(f"{(mapped - start) * 1000:.1f} {cpu:.1f} {peak} {child.pid} {window.id}", flush=True)
    if not options.keep:
        child.terminate()
        child.wait()


if __name__ == "__main__":
    main()
