#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Runs Debian's orca with its --debug-file written line by line.

Orca writes its debug file in blocks and flushes it only when it ends cleanly, so what it has
spoken cannot be watched while it runs. Usage: as orca itself.
"""
import builtins
import runpy
import sys

ORCA = '/usr/bin/orca'
target = sys.argv[sys.argv.index('--debug-file') + 1] if '--debug-file' in sys.argv else None
plain_open = builtins.open


def line_buffered_open(file, mode='r', *args, **kwargs):
    if file == target and mode == 'w' and not args and 'buffering' not in kwargs:
        return plain_open(file, mode, buffering=1, **kwargs)
    return plain_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv[0] = ORCA
runpy.run_path(ORCA, run_name='__main__')
