#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Plays the web page with keys under Orca, the screen reader, and checks what Orca speaks.

Usage: orca_page.py chromium|firefox SITE ORCA_DEBUG_LOG. orca.sh starts the X server, the buses
and Orca (its debug log written line by line, no speech server) first. This serves the site, shows
the page in the browser with its accessibility on, sends keys to the browser's window through
xdotool as a player's would, reads the page's numbers, money and focus through AT-SPI as Orca does
(each component is the element with its name as id), and requires Orca's "SPEECH OUTPUT" lines to
say, with those real numbers and money:
  - the focused number button, as its number and "push button";
  - the sentence after a pick, and after "no multiples";
  - each box as it opens (the hint box, the error box): its caption, its text and OK.
Its modules come through PYTHONPATH=src/window:tests/acceptance:tests/acceptance/web
(ctest gives it; give it by hand from the source tree).
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import warnings
from pathlib import Path

import pyatspi
from gi.repository import GLib

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True
from driver import ABC_ERROR, BAD_RANGE, HINT_FOR_2, TITLE, WINDOW, box_captions  # noqa: E402
from engines import end_process, firefox_prefs  # noqa: E402
from play import PAGE, Failure, Server, reading, require, say, wait_until  # noqa: E402

NUMBERS = ['Button1', 'Button2', 'Button3', 'Button4']
TAB_ORDER = list(WINDOW.tab_order)
COMPONENTS = {c.name for c in WINDOW.components}
STARTUP_SECONDS = 90
SPEECH_SECONDS = 15
FOCUS = ' focus'
LOADS = 3
LOAD_SECONDS = 20
# "SPEECH OUTPUT: 'what is said'" and, in some versions, the voice's settings after it.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{[^{}]*\})?\s*$")

log_path = ''


def spoken():
    with open(log_path, encoding='utf-8', errors='replace') as log:
        return [match.group(1) for match in map(SPEECH.search, log) if match]


def key(*names):
    subprocess.run(['xdotool', 'key', '--clearmodifiers', *names], check=True, timeout=10)


def attributes(accessible):
    try:
        return dict(a.split(':', 1) for a in accessible.getAttributes() if ':' in a)
    except Exception:
        return {}


class Browser:
    """The browser showing the page in a window of the X display, read by screen readers."""

    def __init__(self, engine, url):
        self.engine = engine
        self.profile = tempfile.mkdtemp(prefix=f'zornita-orca-{engine}-')
        env = dict(os.environ)
        if engine == 'chromium':
            # --no-sandbox: CI runs as root. Without a screen reader that it knows, Chromium
            # builds no accessibility tree for AT-SPI.
            # --test-type: no bar about --no-sandbox above the page, for Tab to land in.
            command = ['/usr/bin/chromium', '--no-sandbox', '--test-type',
                       '--force-renderer-accessibility',
                       '--disable-gpu', f'--user-data-dir={self.profile}', '--lang=ru',
                       '--no-first-run', '--no-default-browser-check', '--password-store=basic',
                       '--proxy-server=http://127.0.0.1:9', '--proxy-bypass-list=127.0.0.1',
                       '--disable-background-networking', '--disable-component-update',
                       '--disable-sync', '--disable-extensions', '--window-position=0,0',
                       '--window-size=1280,960', f'--app={url}']
        else:
            Path(self.profile, 'user.js').write_text(''.join(
                f'user_pref({json.dumps(k)}, {json.dumps(v)});\n'
                for k, v in firefox_prefs('ru', reader=True).items()))
            # Firefox starts its accessibility for AT-SPI only when a desktop asks for it.
            env['GNOME_ACCESSIBILITY'] = '1'
            command = ['/usr/bin/firefox-esr', '--no-remote', '--profile', self.profile,
                       '--width', '1280', '--height', '960', url]
        self.log = open(Path(self.profile) / 'browser.log', 'w')
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT,
                                        env=env)

    def close(self):
        end_process(self.process, 15)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class PageOverAtSpi:
    """The page's components as AT-SPI gives them: found by the id attribute that both browsers
    give each element."""

    def __init__(self, pid):
        self.pid = pid
        self.found = {}

    def document(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            try:
                if app.get_process_id() != self.pid and self.pid not in parents(
                        app.get_process_id()):
                    continue
            except Exception:
                continue
            documents = pyatspi.findAllDescendants(
                app, lambda a: a.getRole() == pyatspi.ROLE_DOCUMENT_WEB)
            for document in documents:
                if document.name == TITLE or TITLE in (document.name or ''):
                    return document
        return None

    def components(self):
        document = self.document()
        if document is None:
            return {}
        found = {}

        # The focused object may lie inside a component (a cell of the table): the focus is the
        # component around it.
        def walk(accessible, around, depth=0):
            if accessible is None or depth > 40:
                return
            name = attributes(accessible).get('id')
            if name in COMPONENTS:
                found.setdefault(name, accessible)
                around = name
            if around and accessible.getState().contains(pyatspi.STATE_FOCUSED):
                found.setdefault(FOCUS, around)
            for child in accessible:
                walk(child, around, depth + 1)

        walk(document, None)
        return found

    def state(self):
        # Objects come and go while the page changes: a read that meets one gone is read again.
        try:
            return self.read_state()
        except GLib.GError:
            return None

    def read_state(self):
        parts = self.components()
        if not all(n in parts for n in NUMBERS + ['Edit1', 'Label3']):
            return None
        numbers = [parts[n].name.strip() for n in NUMBERS]
        money = text_of(parts['Edit1'])
        focus = parts.get(FOCUS)
        return {'numbers': numbers, 'money': money, 'factor': text_of(parts['Label3']) or
                parts['Label3'].name, 'focus': focus}


def text_of(accessible):
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount).strip()
    except NotImplementedError:
        return (accessible.name or '').strip()


def parents(pid):
    """The process's ancestors: Chromium and Firefox draw their pages in child processes."""
    chain = []
    while pid > 1:
        try:
            pid = int(Path(f'/proc/{pid}/stat').read_text().rsplit(')', 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            break
        chain.append(pid)
    return chain


class Play:
    def __init__(self, page):
        self.page = page

    def state(self):
        return self.page.state()

    def wait_state(self, test, what, seconds=SPEECH_SECONDS):
        return wait_until(lambda: (lambda s: s if s and test(s) else None)(self.state()),
                          seconds, what, 0.1)

    def heard_after(self, start, wanted, what):
        """Waits for Orca to say each of wanted (substrings of its speech from line start on, in
        any order) and returns what it said."""
        def all_said():
            said = ' | '.join(spoken()[start:])
            return said if all(w in said for w in wanted) else None
        try:
            return wait_until(all_said, SPEECH_SECONDS, what, 0.1)
        except Failure:
            raise Failure(f'{what}: Orca did not say {[w for w in wanted if w not in " | ".join(spoken()[start:])]}; it said {spoken()[start:]}')

    def act(self, press, sentence_after, what):
        before = self.state()
        start = len(spoken())
        press()
        after = self.wait_state(lambda s: (s['numbers'], s['money']) != (before['numbers'],
                                                                          before['money']),
                                f'the page changing after {what}')
        wanted = sentence_after(before, after)
        self.heard_after(start, [wanted], what)
        return wanted

    def tab_to(self, name):
        """Tab or Shift+Tab, whichever way is shorter inside the page, until name has the
        focus."""
        for _ in range(len(TAB_ORDER) + 2):
            focus = self.wait_state(lambda s: s['focus'], 'a focused component')['focus']
            if focus == name:
                return
            forward = TAB_ORDER.index(name) > TAB_ORDER.index(focus)
            key('Tab' if forward else 'shift+Tab')
            self.wait_state(lambda s: s['focus'] != focus, f'the focus leaving {focus}')
        raise Failure(f'Tab never reached {name}')

    def box(self, press, caption, text, what):
        start = len(spoken())
        press()
        said = self.heard_after(start, [caption, text, 'OK push button'], what)
        return said


def orca_finished_loading():
    said = [line for line in spoken()
            if line.startswith('Finished loading') or line.startswith('Loading.')]
    return said and said[-1].startswith('Finished loading')


def pick_sentence(before, after):
    changed = [i for i in range(4) if after['numbers'][i] != before['numbers'][i]]
    if len(changed) == 1 and int(after['money']) > int(before['money']):
        return f'Right: {after["numbers"][changed[0]]}. Money {after["money"]}.'
    return f'Wrong. New numbers {reading(after["numbers"])}. Money {after["money"]}.'


def claim_sentence(before, after):
    factor = int(before['factor'])
    non_multiples = sum(int(n) % factor != 0 for n in before['numbers'])
    if non_multiples == 4:
        return (f'Right: no multiples, 20 paid. New numbers {reading(after["numbers"])}. '
                f'Money {after["money"]}.')
    multiples = 4 - non_multiples
    which = ('1 number is a multiple' if multiples == 1 else f'{multiples} numbers are multiples')
    return f'Wrong: {which}, {5 * non_multiples} taken. Money {after["money"]}.'


def main():
    global log_path
    if len(sys.argv) != 4 or sys.argv[1] not in ('chromium', 'firefox'):
        sys.exit('usage: orca_page.py chromium|firefox SITE ORCA_DEBUG_LOG')
    engine, site, log_path = sys.argv[1:]
    warnings.filterwarnings('ignore', category=DeprecationWarning, module='pyatspi')
    server = Server(site)
    browser = None
    said = []
    try:
        browser = Browser(engine, server.url(PAGE))
        page = PageOverAtSpi(browser.process.pid)
        play = Play(page)
        first = play.wait_state(lambda s: all(n.isdigit() for n in s['numbers']) and s['focus'],
                                'the page dealt, read through AT-SPI', STARTUP_SECONDS)
        # No window manager gives the window the focus; a desktop's would.
        subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--name', TITLE,
                        'windowfocus', '--sync'], check=True, timeout=STARTUP_SECONDS,
                       stdout=subprocess.DEVNULL)
        require(first['focus'] == TAB_ORDER[0], f'the focus starts on {first["focus"]}')
        # Orca may take the page's load events out of order and then hold the page for loading,
        # leaving unsaid much of what happens in it, until the next load: the page is loaded
        # again (F5, as a player would) until Orca's last word on it is that it finished
        # loading, after the focus has come to the first number.
        for attempt in range(LOADS):
            if attempt:
                say('Orca holds the page for loading: loading it again')
                key('F5')
                play.wait_state(lambda s: all(n.isdigit() for n in s['numbers']) and s['focus'],
                                'the page dealt again', STARTUP_SECONDS)
            try:
                wait_until(orca_finished_loading, LOAD_SECONDS, 'Orca finding the page loaded')
            except Failure:
                continue
            number = play.state()['numbers'][NUMBERS.index(TAB_ORDER[0])]
            # Orca reads a page that has loaded as a whole (say all) until a key stops it. Tab
            # and back: the focus comes to the first number as a player would bring it.
            play.tab_to(TAB_ORDER[1])
            start = len(spoken())
            key('shift+Tab')
            play.wait_state(lambda s: s['focus'] == TAB_ORDER[0], 'Shift+Tab back to the number')
            wait_until(lambda: any(line.startswith(f'{number} push button')
                                   for line in spoken()[start:]),
                       SPEECH_SECONDS, f'Orca reading the focused number {number} as a push '
                       'button')
            if orca_finished_loading():
                break
        else:
            raise Failure(f'Orca held the page for loading after {LOADS} loads')
        said.append(f'{number} push button')

        # The focused number: Space picks it.
        said.append(play.act(lambda: key('space'), pick_sentence, 'a pick'))
        while all(int(n) % int(play.state()['factor']) == 0 for n in play.state()['numbers']):
            said.append(play.act(lambda: key('space'), pick_sentence, 'a pick'))

        def claim():
            play.tab_to('Button8')
            key('space')
        said.append(play.act(claim, claim_sentence, '"no multiples"'))

        # The hint box with the factor 2: its caption, its rule, OK.
        captions = box_captions(PAGE)
        require(play.state()['factor'] == '2', 'the factor is not 2')
        play.tab_to('Button5')
        # While a box is open the form is inert: the page is read before and after.
        before = play.wait_state(lambda s: s['focus'] == 'Button5', 'the focus on Hint')
        play.box(lambda: key('space'), captions[0], HINT_FOR_2, 'the hint box')
        said.append(f'{captions[0]}: {HINT_FOR_2} OK')
        start = len(spoken())
        key('Return')
        after = play.wait_state(lambda s: s['money'] != before['money'], 'the price of the hint')
        taken = f'Hint, 10 taken. Money {after["money"]}.'
        play.heard_after(start, [taken], 'the hint taken after OK')
        said.append(taken)

        # The error box: "abc" in "Up to:" and a pick.
        play.tab_to('ComboBox1')
        key('ctrl+a')
        subprocess.run(['xdotool', 'type', '--delay', '50', BAD_RANGE], check=True, timeout=10)
        play.tab_to(TAB_ORDER[0])
        play.box(lambda: key('space'), captions[0], ABC_ERROR, 'the error box')
        said.append(f'{captions[0]}: {ABC_ERROR} OK')
        key('Return')
        play.wait_state(lambda s: s['focus'] == TAB_ORDER[0], 'the focus back after the box')
    except Failure as failure:
        print(f'orca_page: FAILED in {engine}: {failure}', file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        server.stop()
    say(f'in {engine} Orca said: ' + ' | '.join(said))
    return 0


if __name__ == '__main__':
    sys.exit(main())
