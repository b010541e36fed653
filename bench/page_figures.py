#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Prints the figures of the game's web site: its size with gzip, and the page's first paint and
the time until the numbers are dealt against the same page without its scripts (the floor),
taken by turns in fresh headless Chromiums, medians of 7 runs unless told otherwise. Fails only
when the size is over its goal; the times are figures to read, not checks.

    bench/page_figures.py [--runs N] SITE

The browser, the server and the page are those of the page's checks
(tests/acceptance/web/play.py): Debian's Chromium kept off every host but 127.0.0.1, and
`python3 -m http.server`.
Its modules come through PYTHONPATH=src/window:tests/acceptance:tests/acceptance/web
(ctest gives it; give it by hand from the source tree).
"""
import argparse
import re
import shutil
import statistics
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
from play import PAGE, Browser, Failure, Page, Server, say, wait_until  # noqa: E402

# Goals of the figures.
SIZE_GOAL = 100_000
PAINT_GOAL = 1.2
DEALT_GOAL = 1.5


def floor_site(site, folder):
    """The same page with every script and every hint to fetch one removed, and the files it
    shows, in folder."""
    text = (Path(site) / PAGE).read_text(encoding='utf-8')
    bare = re.sub(r'<script\b[^>]*>.*?</script\s*>', '', text, flags=re.S | re.I)
    bare = re.sub(r'<link\b[^>]*\brel="(?:preload|modulepreload)"[^>]*>\n?', '', bare, flags=re.I)
    shutil.copytree(site, folder, ignore=shutil.ignore_patterns('*.js', '*.wasm', '*.gz', '*.br'))
    (Path(folder) / PAGE).write_text(bare, encoding='utf-8')


def paint_and_dealt(server, dealt):
    browser = Browser('ru')
    try:
        browser.driver.get(server.url(PAGE))
        page = Page(browser, server)
        paint = wait_until(lambda: page.js("""
            const p = performance.getEntriesByName('first-paint')[0] ||
                      performance.getEntriesByName('first-contentful-paint')[0];
            return p ? p.startTime : null;"""), 60, 'the first paint')
        done = None
        if dealt:
            page.wait_dealt()
            done = page.js("return performance.getEntriesByName('zornita-dealt')[0].startTime;")
        return paint, done
    finally:
        browser.close()


def figures(site, runs):
    gz = sorted(Path(site).rglob('*.gz'))
    size = sum(p.stat().st_size for p in gz)
    print(f'site size with gzip: {size:,} bytes in {len(gz)} files '
          f'(goal <= {SIZE_GOAL:,}: {"met" if size <= SIZE_GOAL else "NOT met"})')
    for p in gz:
        print(f'  {p.relative_to(site)}: {p.stat().st_size:,}')
    times = {'floor': [], 'page': [], 'dealt': []}
    with tempfile.TemporaryDirectory() as folder:
        floor = Path(folder) / 'floor'
        floor_site(site, floor)
        servers = {'floor': Server(floor), 'page': Server(site)}
        try:
            for run in range(runs):
                # Each first on every other run, so that neither always meets a machine just
                # woken.
                for kind in ('floor', 'page') if run % 2 == 0 else ('page', 'floor'):
                    paint, dealt = paint_and_dealt(servers[kind], kind == 'page')
                    times[kind].append(paint)
                    if dealt is not None:
                        times['dealt'].append(dealt)
                say(f'run {run + 1}: floor first paint {times["floor"][-1]:.0f} ms, page '
                    f'{times["page"][-1]:.0f} ms, dealt {times["dealt"][-1]:.0f} ms')
        finally:
            for server in servers.values():
                server.stop()
    floor_ms, page_ms, dealt_ms = (statistics.median(times[k]) for k in ('floor', 'page', 'dealt'))
    paint_ratio, dealt_ratio = page_ms / floor_ms, dealt_ms / floor_ms
    print(f'first paint, the floor (the page without scripts): {floor_ms:.0f} ms (median of '
          f'{runs})')
    print(f'first paint, the page: {page_ms:.0f} ms; {paint_ratio:.2f} x the floor (goal <= '
          f'{PAINT_GOAL}: {"met" if paint_ratio <= PAINT_GOAL else "not met"})')
    print(f'numbers dealt: {dealt_ms:.0f} ms; {dealt_ratio:.2f} x the floor\'s first paint (goal '
          f'<= {DEALT_GOAL}: {"met" if dealt_ratio <= DEALT_GOAL else "not met"})')
    return [] if size <= SIZE_GOAL else [f'the site is {size:,} bytes with gzip, over '
                                         f'{SIZE_GOAL:,}']


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--runs', type=int, default=7)
    parser.add_argument('site', type=Path)
    args = parser.parse_args()
    try:
        failures = figures(args.site, args.runs)
    except Failure as failure:
        failures = [str(failure)]
    for failure in failures:
        print(f'page_figures: FAILED: {failure}', file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
