#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Plays the game's web page in one browser engine, in Russian, as a player would (the mouse,
the keyboard alone, touch) and as assistive technology reads it, and checks what the page's
elements say:

  play.py SITE            every check below in Chromium; each failure is reported, and the exit
                          status is 1 when any failed
  play.py --engine ENGINE SITE
                          the same in chromium, webkit (WebKitGTK, on the X display in DISPLAY) or
                          firefox (Firefox ESR); a check that needs what the engine lacks (a name
                          that begins with the engine it needs, or touch) says so and is skipped
  play.py --captions SITE a copy of the page named MYGAME.OLD.HTML captions its boxes otherwise
  play.py --screenshot PNG SITE
                          also saves a picture of the page at 1366 x 768
  play.py --only NAME[,NAME] SITE
                          only the named checks (see --list)

The folder is served by `python3 -m http.server` on 127.0.0.1, and the browser is kept off every
other host. Every wait is bounded. Each check is written once for every engine: the browsers are
behind engines.py's one interface (selenium's WebDriver in each, and what differs). What the page
shows is read from its elements (component names from the window resource are their ids) and, in
Chromium, from its accessibility tree; accessibility rules are checked by axe-core (axe.sh fetches
it). The window resource is read through the
drivers' shared module (tests/acceptance/driver.py). The page's figures are a benchmark,
bench/page_figures.py, with the browser and the server of these checks. Its modules come through
PYTHONPATH=src/window:tests/acceptance:tests/acceptance/web (ctest gives it; give it by hand from the source tree)."""
import argparse
import json
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import traceback
from io import BytesIO
from pathlib import Path

from PIL import Image, ImageChops
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.keys import Keys

HERE = Path(__file__).resolve().parent
# The shared module beside the drivers; the source tree is left as it was.
sys.dont_write_bytecode = True
import page_faults  # noqa: E402
import policy  # noqa: E402
from driver import (ABC_ERROR, BAD_RANGE, HINT_FOR_2, OLD_COPY, TITLE, WINDOW,  # noqa: E402
                    ZERO_MATH_ERROR, ZERO_RANGE, box_captions)
from engines import ENGINES, Unsupported, end_process, open_browser  # noqa: E402

PAGE = 'zornita.html'
VIEWPORT = (1366, 768)
AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']
NUMBERS = ['Button1', 'Button2', 'Button3', 'Button4']
# The factor table as a player sees it.
FACTORS = [str(n) for n in range(2, 21)] + ['25']
# "Faster" from the resource's 400 ms to the shortest period: 300, 200, 100, then 90 ... 10.
FASTER_STEPS = 12
# A window whose viewport at 200 % zoom, 960 x 600 CSS px, still gets the desktop arrangement.
ZOOM_WINDOW = (1920, 1200)
FORM_SIZE = (WINDOW.geometry.width, WINDOW.geometry.height)
# The page's ids of the form and of its components.
COMPONENTS = [WINDOW.name] + [c.name for c in WINDOW.components]
TAB_ORDER = list(WINDOW.tab_order)


class Failure(Exception):
    pass


def say(text):
    print(f'play: {text}', flush=True)


def require(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(probe, seconds, what, interval=0.05):
    """Calls probe() until it returns something true; returns that, or fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f'{what}: not within {seconds} s')
        time.sleep(interval)


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class Server:
    """python3 -m http.server on 127.0.0.1, with its request log kept."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.port = free_port()
        self.log = tempfile.NamedTemporaryFile('w+', suffix='.log')
        self.process = subprocess.Popen(
            ['/usr/bin/python3', '-m', 'http.server', '--bind', '127.0.0.1',
             '--directory', str(folder), str(self.port)],
            stdout=subprocess.DEVNULL, stderr=self.log)
        try:
            wait_until(self.answers, 15, 'the web server starting', 0.1)
        except Failure:
            self.stop()
            raise

    def answers(self):
        try:
            socket.create_connection(('127.0.0.1', self.port), timeout=1).close()
            return True
        except OSError:
            return False

    def url(self, path=''):
        return f'http://127.0.0.1:{self.port}/{path}'

    def requests(self):
        """Every request line so far, such as 'GET /zornita.html HTTP/1.1'."""
        self.log.flush()
        self.log.seek(0)
        return [line.split('"')[1] for line in self.log.read().splitlines() if '"' in line]

    def stop(self):
        end_process(self.process, 10)


def Browser(language='ru', window=VIEWPORT, engine='chromium', zoom=None):
    """A fresh browser of the engine, with a profile of its own (engines.py), watching what the
    page's content security policy refuses from the start of every document where the engine
    can run a script there (Page.load watches from the load elsewhere)."""
    browser = open_browser(engine, language, window, zoom)
    if browser.can('preload'):
        try:
            browser.preload(policy.WATCH)
        except Exception:
            browser.close()
            raise
    return browser


# Functions the checks run in the page. A component's control is the element with its name as
# id, or the first control inside it where the id marks a wrapper.
PAGE_HELPERS = """
const NAMES = %s;
const control = id => {
    const e = document.getElementById(id);
    if (!e || e.matches('input, button, select, textarea, dialog, [role], [tabindex]')) return e;
    return e.querySelector('input, button, select, textarea, [role], [tabindex]') || e;
};
const component = element => {
    for (let e = element; e; e = e.parentElement)
        if (NAMES.includes(e.id)) return e.id;
    return null;
};
const box = () => document.querySelector('dialog[open]');
const state = () => ({
    numbers: %s.map(id => control(id).textContent.trim()),
    money: control('Edit1').value,
    factor: document.getElementById('Label3').textContent.trim(),
    speed: control('Edit2').value,
    range: control('ComboBox1').value,
    countdown: control('CheckBox1').checked,
    box: !!box(),
    focus: component(document.activeElement),
});
""" % (json.dumps(list(COMPONENTS)), json.dumps(NUMBERS))


class Page:
    """The game's page in a browser."""

    def __init__(self, browser, server, page=PAGE):
        self.browser = browser
        self.driver = browser.driver
        self.server = server
        self.page = page

    def load(self, seconds=60):
        require(not (refused := policy.problem(self, 'on the page before')), refused)
        self.driver.get(self.server.url(self.page))
        self.wait_dealt(seconds)
        if not self.browser.can('preload'):
            # What the load itself had refused, this engine's console tells (console_quiet).
            self.driver.execute_script(policy.WATCH)
        require(not (refused := policy.problem(self, 'at the load')), refused)
        return self

    def wait_dealt(self, seconds=60):
        wait_until(lambda: self.js(
            "return performance.getEntriesByName('zornita-dealt').length > 0"),
            seconds, 'the numbers dealt (performance mark zornita-dealt)', 0.1)

    def js(self, code, *args):
        return self.driver.execute_script(PAGE_HELPERS + code, *args)

    def js_async(self, code, *args):
        """Runs code that calls done(value) once."""
        return self.driver.execute_async_script(
            PAGE_HELPERS + 'const done = arguments[arguments.length - 1];\n' + code, *args)

    def state(self):
        return self.js('return state();')

    def element(self, name):
        return self.js('return control(arguments[0]);', name)

    def factor_cell(self, text):
        """The factor table's cell that shows the text."""
        cell = self.js("""
            return [...document.getElementById('StringGrid1').querySelectorAll(
                '[role=gridcell]')].find(c => c.textContent.trim() === arguments[0]);""", text)
        require(cell, f'the factor table has no cell {text}')
        return cell

    def click(self, name):
        ActionChains(self.driver).move_to_element(self.element(name)).click().perform()

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def type_range(self, text):
        """Types into "Up to:" as a player does: a click, select all, the keys."""
        self.click('ComboBox1')
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('a').key_up(
            Keys.CONTROL).send_keys(text).perform()
        value = self.state()['range']
        require(value == text, f'"Up to:" holds {value!r} after typing {text!r}')

    def wait_state(self, test, what, seconds=10):
        return wait_until(lambda: (lambda s: s if test(s) else None)(self.state()),
                          seconds, what)

    def box(self):
        """The open box: its caption (its accessible name), text and whether it shows an icon."""
        return self.js("""
            const b = box();
            if (!b) return null;
            const title = b.getAttribute('aria-labelledby');
            const caption = title ? title.split(/\\s+/).map(
                id => document.getElementById(id)?.textContent.trim() ?? '').join(' ')
                : (b.getAttribute('aria-label') || '');
            const described = b.querySelector('#box-ok').getAttribute('aria-describedby')
                ?.split(/\s+/).filter(id => id !== title).join(' ');
            const text = described ? described.split(/\\s+/).map(
                id => document.getElementById(id)?.textContent.trim() ?? '').join(' ') : null;
            const shown = e => { const r = e.getBoundingClientRect();
                                 return r.width > 0 && r.height > 0 &&
                                        getComputedStyle(e).visibility !== 'hidden'; };
            const icon = [...b.querySelectorAll('img, svg, [role=img], [data-icon], .icon')]
                .some(shown);
            return { caption, text, icon, all: b.innerText,
                     ok: document.activeElement?.closest('dialog') === b &&
                         document.activeElement.textContent.trim() };""")

    def wait_box(self, what, seconds=10):
        return wait_until(self.box, seconds, what)

    def close_box(self, key=Keys.ENTER):
        """Closes the box with a key, or with a click on OK when key is None."""
        if key is None:
            ActionChains(self.driver).move_to_element(self.js(
                "return [...box().querySelectorAll('button')].find(b => "
                "b.textContent.trim() === 'OK');")).click().perform()
        else:
            self.keys(key)
        wait_until(lambda: not self.js('return !!box();'), 10, 'the box closing')

    def screenshot(self):
        return Image.open(BytesIO(self.driver.get_screenshot_as_png())).convert('RGB')

    def money(self):
        return int(self.state()['money'])


def focus_visible(page):
    """Whether the focused element shows that it has the focus: an outline or a shadow in its
    computed style, or else a picture that changes when it loses the focus. Returns how, or
    None."""
    how = page.js("""
        const e = document.activeElement;
        if (!e || e === document.body) return null;
        const s = getComputedStyle(e);
        const painted = c => !/rgba\\(.*,\\s*0\\)$/.test(c) && c !== 'transparent';
        if (s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) > 0 && painted(s.outlineColor))
            return 'outline ' + s.outlineStyle + ' ' + s.outlineWidth;
        if (s.boxShadow && s.boxShadow !== 'none') return 'box-shadow';
        return null;""")
    if how:
        return how
    rect = page.js("""
        const r = document.activeElement.getBoundingClientRect();
        return [r.left - 6, r.top - 6, r.right + 6, r.bottom + 6].map(Math.round);""")
    focused = page.screenshot().crop(rect)
    page.js('window.__focused = document.activeElement; document.activeElement.blur();')
    blurred = page.screenshot().crop(rect)
    page.js('window.__focused.focus();')
    if ImageChops.difference(focused, blurred).getbbox():
        return 'the picture changes with the focus'
    return None


def require_focus_visible(page, where):
    # Where the page's document never has the system's focus, no engine draws one.
    if not page.browser.can('window-focus'):
        return
    state = page.state()
    require(focus_visible(page), f'{where}: the focus on {state["focus"]} is not visible')


# --- The checks ----------------------------------------------------------------------------------

CHECKS = []


def check(function=None, *, needs=None):
    """Registers a check, played in every engine; one that needs what not every engine has (a
    feature of engines.Browser.can: 'cdp', 'touch') says so, and where it needs one engine's
    protocol its name begins with that engine."""
    def register(function):
        function.needs = needs
        CHECKS.append(function)
        return function
    return register(function) if function else register


@check
def title_and_icon(ctx):
    """The page's title is the window's caption, and its icon loads."""
    page = ctx.fresh()
    require(page.driver.title == TITLE, f'the page is titled {page.driver.title!r}, the window '
            f'{TITLE!r}')
    icons = page.js_async("""
        Promise.all([...document.querySelectorAll('link[rel~=icon]')].map(l =>
            fetch(l.href).then(r => [l.href, r.ok, r.headers.get('content-type')],
                               () => [l.href, false, null]))).then(done);""")
    require(icons, 'the page has no icon')
    for href, ok, kind in icons:
        require(ok and kind and kind.startswith('image/'), f'the icon {href} does not load '
                f'as a picture ({kind})')
    say(f'the title is "{TITLE}" and {len(icons)} icon(s) load')


@check
def pick_changes_money(ctx):
    """A click on a number changes the money, and the numbers stay numbers."""
    page = ctx.fresh()
    before = page.state()
    for name in NUMBERS:
        require(before['numbers'][NUMBERS.index(name)].isdigit(),
                f'{name} shows {before["numbers"][NUMBERS.index(name)]!r} after the deal')
    page.click('Button1')
    after = page.wait_state(lambda s: s['money'] != before['money'], 'a change of the money')
    require(all(n.isdigit() for n in after['numbers']), f'the numbers are {after["numbers"]}')
    say(f'a click on a number changes the money from {before["money"]} to {after["money"]}')


def ax_dialog(page):
    """The open dialog in the accessibility tree: its role, name, the description of its focused
    OK and whether it is modal. OK, not the dialog, carries the caption and the text: Firefox
    takes the form out of its tree as the box opens, and Orca then reads only what is on the
    focused button."""
    nodes = page.browser.cdp('Accessibility.getFullAXTree')['nodes']
    ok = next((ax_value(n, 'description') for n in nodes if not n.get('ignored')
               and ax_role(n) == 'button' and ax_value(n, 'name') == 'OK'), None)
    for node in nodes:
        if ax_role(node) in ('dialog', 'alertdialog') and not node.get('ignored'):
            modal = any(p['name'] == 'modal' and p['value'].get('value')
                        for p in node.get('properties', []))
            return (ax_role(node), ax_value(node, 'name'), ok, modal)
    return None


def box_checks(page, what, caption, text, icon):
    shown = page.wait_box(what)
    problems = []
    dialog = ax_dialog(page) if page.browser.can('cdp') else None
    if page.browser.can('cdp') and (dialog is None or
                                     dialog[1:] != (caption, f'{caption} {text}', True)):
        problems.append(f'the accessibility tree reads it as {dialog}, not as a modal dialog '
                        f'named {caption!r} with OK described {caption!r} and {text!r}')
    if shown['caption'] != caption:
        problems.append(f'caption {shown["caption"]!r}, not {caption!r}')
    if text not in shown['all'] or (shown['text'] is not None and shown['text'] != text):
        problems.append(f'text {shown["text"] or shown["all"]!r}, not {text!r}')
    if shown['icon'] != icon:
        problems.append('an icon' if shown['icon'] else 'no icon')
    if shown['ok'] != 'OK':
        problems.append(f'the focus on {shown["ok"] or "something outside it"}, not on OK')
    require(not problems, f'{what}: ' + '; '.join(problems))
    return shown


@check
def error_box(ctx):
    """"abc" in "Up to:" and a pick show the error box; after OK the board is as before, the
    focus is back, and the game goes on."""
    page = ctx.fresh()
    page.type_range(BAD_RANGE)
    before = page.state()
    page.click('Button1')
    box_checks(page, 'the error box', box_captions(page.page)[0], ABC_ERROR, True)
    page.close_box(None)
    after = page.state()
    for key in ('numbers', 'money', 'factor'):
        require(after[key] == before[key], f'after the error box the {key} changed from '
                f'{before[key]} to {after[key]}')
    require(after['focus'] == 'Button1', f'after the error box the focus is on {after["focus"]}'
            ', not back on Button1')
    page.type_range('1000')
    page.click('Button2')
    page.wait_state(lambda s: s['money'] != after['money'], 'a change of the money after the box')
    say(f'"abc" and a pick show the error box "{box_captions(page.page)[0]}: {ABC_ERROR}"; after a '
        'click on OK the board is as it was and the game goes on')


@check
def math_box(ctx):
    """"0" in "Up to:" and a pick show the math library's box, captioned with the page's file
    name; after Escape the pick goes on, scoring 0 for the range: 5 either way, and the bonus of
    50 when four ones come out."""
    page = ctx.fresh()
    page.type_range(ZERO_RANGE)
    before = page.state()
    page.click('Button1')
    box_checks(page, "the math library's box", box_captions(page.page)[1], ZERO_MATH_ERROR, True)
    require(page.state()['money'] == before['money'], 'the pick went on while the box was open')
    page.close_box(Keys.ESCAPE)
    after = page.wait_state(lambda s: s['money'] != before['money'],
                            'the pick going on after the box')
    change = int(after['money']) - int(before['money'])
    require(change in (5, -5, 55, 45), f'after the math box the pick changed the money by '
            f'{change}, not by 5 either way (with or without the bonus of 50)')
    say(f'"0" and a pick show the box "{box_captions(page.page)[1]}: {ZERO_MATH_ERROR}"; after '
        f'Escape the pick goes on ({change:+d})')


@check
def hint_box(ctx):
    """Hint with the factor 2 shows the message box: no icon, its rule, 10 taken after OK."""
    page = ctx.fresh()
    before = page.state()
    require(before['factor'] == '2', f'the factor at the start is {before["factor"]}')
    page.click('Button5')
    box_checks(page, 'the hint box', box_captions(page.page)[0], HINT_FOR_2, False)
    page.close_box(Keys.ENTER)
    after = page.wait_state(lambda s: s['money'] != before['money'], 'the price of the hint')
    require(int(after['money']) == int(before['money']) - 10,
            f'the hint cost {int(before["money"]) - int(after["money"])}, not 10')
    require(after['focus'] == 'Button5', f'after the hint box the focus is on {after["focus"]}')
    say('the hint box shows the rule for 2 without an icon, and the hint costs 10')


@check
def factor_cell(ctx):
    """A click on a cell of the factor table makes it the factor."""
    page = ctx.fresh()
    for value in ('7', '25', '2'):
        cell = page.factor_cell(value)
        ActionChains(page.driver).move_to_element(cell).click().perform()
        page.wait_state(lambda s: s['factor'] == value, f'the factor {value} after its cell')
    say('a click on a cell of the factor table (7, 25, 2) makes it the factor')


def money_rate(page, seconds=2.0):
    """How much money a second the countdown takes over the next seconds, by the page's clock."""
    first = page.js('return [performance.now(), state().money];')
    time.sleep(seconds)
    second = page.js('return [performance.now(), state().money];')
    return (int(first[1]) - int(second[1])) * 1000 / (second[0] - first[0])


def with_hint_open(page, measure):
    """Opens the hint box, measures while it is open (the board must hold still, the box stay),
    closes it; returns the measure."""
    page.click('Button5')
    page.wait_box('the hint box')
    before = page.state()
    result = measure()
    after = page.state()
    require(after['box'], 'the hint box closed by itself')
    require(after['numbers'] == before['numbers'] and after['factor'] == before['factor'],
            'the board changed while the hint box was open')
    page.close_box()
    return result


@check
def countdown(ctx):
    """The countdown takes money while a box is open, at 400 ms and at 10 ms, where it ticks many
    times faster; Faster writes the speed with the Russian decimal comma."""
    page = ctx.fresh()
    page.click('CheckBox1')
    page.wait_state(lambda s: s['countdown'], 'the countdown on')
    slow = with_hint_open(page, lambda: money_rate(page))
    require(slow > 0, 'the money did not fall while the hint box was open')
    page.click('Button6')
    speed = page.wait_state(lambda s: s['speed'] != '0,4', 'a new speed text')['speed']
    require(speed == '0,3', f'after Faster the speed text is {speed!r}, not "0,3"')
    for _ in range(FASTER_STEPS - 1):
        page.click('Button6')
    page.wait_state(lambda s: s['speed'] == '0,01', 'the speed text 0,01')
    require(page.js("return control('Button6').disabled || "
                    "control('Button6').getAttribute('aria-disabled') === 'true';"),
            'Faster is not disabled at 10 ms')
    fast = with_hint_open(page, lambda: money_rate(page))
    page.click('CheckBox1')
    page.wait_state(lambda s: not s['countdown'], 'the countdown off')
    require(fast >= 4 * slow and fast >= 20,
            f'at 10 ms the countdown took {fast:.1f} a second, at 400 ms {slow:.1f}')
    say(f'the countdown runs with the hint box open: {slow:.1f} a second at 400 ms, '
        f'{fast:.0f} a second at 10 ms; after Faster the speed reads "0,3"')


def tab_walk(page, steps, key=Keys.TAB):
    visited = []
    for _ in range(steps):
        page.keys(key)
        visited.append(page.state()['focus'])
    return visited


@check
def tab_order(ctx):
    """The focus starts on the first component in the window resource's tab order, Tab visits the
    others in that order, and Shift+Tab goes back."""
    page = ctx.fresh()
    forward = [page.state()['focus']] + tab_walk(page, len(TAB_ORDER) - 1)
    require(forward == TAB_ORDER, f'Tab visits {forward}, the window resource says {TAB_ORDER}')
    back = []
    for _ in range(len(TAB_ORDER) - 1):
        ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
            Keys.SHIFT).perform()
        back.append(page.state()['focus'])
    require(back == TAB_ORDER[-2::-1], f'Shift+Tab visits {back}')
    say('Tab visits ' + ', '.join(forward) + '; Shift+Tab the other way')


def tab_to(page, name, limit=len(TAB_ORDER) + 2):
    for _ in range(limit):
        if page.state()['focus'] == name:
            return
        page.keys(Keys.TAB)
        require_focus_visible(page, f'Tab towards {name}')
    raise Failure(f'Tab never reached {name}')


@check(needs='window-focus')
def keyboard_game(ctx):
    """A whole game with the keyboard alone, the focus visible at every step."""
    page = ctx.fresh()
    require(page.state()['focus'] == TAB_ORDER[0], f'the focus does not start on {TAB_ORDER[0]}')
    require_focus_visible(page, 'the first number')
    for name, key in (('Button2', Keys.SPACE), ('Button4', Keys.ENTER),
                      ('Button1', Keys.SPACE), ('Button3', Keys.ENTER)):
        tab_to(page, name)
        before = page.state()
        page.keys(key)
        page.wait_state(lambda s: s['money'] != before['money'], f'{key!r} picking {name}')
        require(page.state()['focus'] == name, f'the focus left {name} after the pick')
        require_focus_visible(page, f'{name} after its pick')
    # The hint box: OK has the focus and Enter closes it.
    tab_to(page, 'Button5')
    page.keys(Keys.ENTER)
    page.wait_box('the hint box from the keyboard')
    require_focus_visible(page, 'OK of the hint box')
    page.close_box(Keys.ENTER)
    require(page.state()['focus'] == 'Button5', 'the focus did not come back to Hint')
    # The countdown: Space checks it.
    tab_to(page, 'CheckBox1')
    page.keys(Keys.SPACE)
    page.wait_state(lambda s: s['countdown'], 'Space checking Countdown')
    page.keys(Keys.SPACE)
    page.wait_state(lambda s: not s['countdown'], 'Space clearing Countdown')
    # Faster until it is disabled: the focus goes to the form, visibly, and Tab goes on.
    tab_to(page, 'Button6')
    for step in range(FASTER_STEPS):
        page.keys(Keys.SPACE)
    speed = page.wait_state(lambda s: s['speed'] == '0,01', 'Faster x12 reaching 0,01')
    require(speed['focus'] == 'TForm1', f'with Faster disabled the focus is on {speed["focus"]}, '
            'not on the form')
    require_focus_visible(page, 'the form after Faster was disabled')
    page.keys(Keys.SPACE)
    require(page.state()['speed'] == '0,01', 'Space on the form changed the speed')
    page.keys(Keys.TAB)
    require(page.state()['focus'] == 'Button7', f'Tab from the form goes to '
            f'{page.state()["focus"]}, not to Slower')
    page.keys(Keys.SPACE)
    page.wait_state(lambda s: s['speed'] == '0,02', 'Slower from the keyboard')
    # The claims. "no multiples" costs nothing when all four are multiples of the factor.
    for name in ('Button8', 'Button9'):
        tab_to(page, name)
        before = page.state()
        free = name == 'Button8' and all(int(n) % int(before['factor']) == 0
                                         for n in before['numbers'])
        page.keys(Keys.ENTER)
        if not free:
            page.wait_state(lambda s: s['money'] != before['money'], f'Enter on {name}')
    # The factor table: one tab stop, the arrows, Home and End.
    ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
        Keys.SHIFT).perform()
    require(page.state()['focus'] == 'StringGrid1', 'Shift+Tab from "prime number" goes to '
            f'{page.state()["focus"]}')
    for key, factor in ((Keys.ARROW_RIGHT, '3'), (Keys.ARROW_RIGHT, '4'), (Keys.END, '25'),
                        (Keys.ARROW_LEFT, '20'), (Keys.HOME, '2'), (Keys.ARROW_LEFT, '2')):
        page.keys(key)
        page.wait_state(lambda s: s['factor'] == factor, f'{key!r} in the table giving {factor}')
        require(page.state()['focus'] == 'StringGrid1', 'the focus left the table')
        require_focus_visible(page, f'the table at {factor}')
    # Up, Down, PgUp and PgDn choose nothing in a table of one row.
    for key in (Keys.ARROW_RIGHT, Keys.ARROW_UP, Keys.ARROW_DOWN, Keys.PAGE_UP, Keys.PAGE_DOWN):
        page.keys(key)
    time.sleep(0.3)
    require(page.state()['factor'] == '3', f'Up, Down, PgUp or PgDn in the table chose the '
            f'factor {page.state()["factor"]}')
    say('a whole game with the keyboard alone: the numbers with Space and Enter, Hint, '
        'Countdown, Faster to the end (the focus to the form), the claims, the table; the focus '
        + ('visible at every step' if page.browser.can('window-focus') else
           f'not drawn: {page.browser.engine} here has no window focus'))


def ax_snapshot(page):
    """Chromium's accessibility tree, with each component's node and its text."""
    browser = page.browser
    document = browser.cdp('DOM.getDocument', {'depth': -1, 'pierce': True})['root']
    nodes = browser.cdp('Accessibility.getFullAXTree')['nodes']
    by_backend = {}
    for node in nodes:
        if 'backendDOMNodeId' in node:
            by_backend.setdefault(node['backendDOMNodeId'], node)
    ids = {}

    def walk(node, order):
        attributes = node.get('attributes', [])
        attrs = dict(zip(attributes[::2], attributes[1::2]))
        order.append(node['backendNodeId'])
        if attrs.get('id') in COMPONENTS:
            ids[attrs['id']] = node
        for child in node.get('children', []):
            walk(child, order)

    walk(document, [])

    def subtree(dom):
        yield dom
        for child in dom.get('children', []):
            yield from subtree(child)

    def ax_nodes(name):
        dom = ids.get(name)
        if dom is None:
            return []
        return [by_backend[d['backendNodeId']] for d in subtree(dom)
                if d['backendNodeId'] in by_backend and not by_backend[d['backendNodeId']].get(
                    'ignored')]

    by_id = {node['nodeId']: node for node in nodes}

    def ancestors(node):
        while node is not None:
            yield node
            node = by_id.get(node.get('parentId'))

    ax_nodes.ancestors = ancestors
    return ax_nodes


def ax_value(node, key):
    return (node.get(key) or {}).get('value')


def ax_role(node):
    return ax_value(node, 'role')


def ax_control(nodes):
    """The first node that is more than a container or text."""
    for node in nodes:
        if ax_role(node) not in ('generic', 'none', 'LabelText', 'StaticText', 'InlineTextBox',
                                 'paragraph', 'group', 'Section'):
            return node
    return None


def ax_text(nodes):
    return ' '.join(ax_value(n, 'name') for n in nodes if ax_role(n) == 'StaticText').strip()


def ax_problems(page):
    """What the accessibility tree lacks: each control's role and name, the labels' text."""
    nodes_of = ax_snapshot(page)
    state = page.state()
    expected = {name: ('button', state['numbers'][NUMBERS.index(name)]) for name in NUMBERS}
    expected.update({
        'Button5': ('button', 'Hint'), 'Button6': ('button', 'Faster'),
        'Button7': ('button', 'Slower'), 'Button8': ('button', 'no multiples'),
        'Button9': ('button', 'prime number'), 'Edit1': ('textbox', 'Money'),
        'Edit2': ('textbox', 'Speed'), 'ComboBox1': ('combobox', 'Up to:'),
        'CheckBox1': ('checkbox', 'Countdown'), 'StringGrid1': ('grid', 'Factor table'),
    })
    problems, seen = [], {}
    for name, (role, label) in expected.items():
        node = ax_control(nodes_of(name))
        if node is None:
            problems.append(f'{name} is not in the accessibility tree')
            continue
        seen[name] = node
        got = (ax_role(node), ax_value(node, 'name'))
        if got != (role, label):
            problems.append(f'{name} is {got}, not {(role, label)}')
    for name in ('Edit1', 'Edit2', 'ComboBox1'):
        node = seen.get(name)
        key = {'Edit1': 'money', 'Edit2': 'speed', 'ComboBox1': 'range'}[name]
        if node is not None and str(ax_value(node, 'value')) != state[key]:
            problems.append(f'{name} reads {ax_value(node, "value")!r}, shows {state[key]!r}')
    cells = [n for n in nodes_of('StringGrid1') if ax_role(n) == 'gridcell']
    names = [ax_value(n, 'name') for n in cells]
    if names != FACTORS:
        problems.append(f'the factor table reads {names}, not {FACTORS}')
    for name in ('Label1', 'Label2', 'Label3', 'Label4'):
        text = ax_text(nodes_of(name))
        shown = page.js("return document.getElementById(arguments[0]).textContent.trim();", name)
        if not text or text != shown:
            problems.append(f'{name} reads {text!r} as text, shows {shown!r}')
    live = [p for n in nodes_of('Label3')[:1] for a in nodes_of.ancestors(n)
            for p in a.get('properties', []) if p['name'] == 'live']
    if not any(p['value']['value'] in ('polite', 'assertive') for p in live):
        problems.append('the factor (Label3) is not announced when it changes (no live region)')
    return problems, {name: ax_value(node, 'name') for name, node in seen.items()}, \
        {name: ax_value(node, 'value') for name, node in seen.items()}


@check(needs='cdp')
def chromium_accessibility_tree(ctx):
    """Every control in Chromium's accessibility tree with its role and name, the labels as text,
    the money, the factor and the numbers readable; after a pick the tree follows."""
    page = ctx.fresh()
    problems, names, values = ax_problems(page)
    require(not problems, 'the accessibility tree at the start: ' + '; '.join(problems))
    before = page.state()
    page.click('Button1')
    page.wait_state(lambda s: s['money'] != before['money'], 'a pick')
    problems, names_after, values_after = ax_problems(page)
    require(not problems, 'the accessibility tree after a pick: ' + '; '.join(problems))
    require(values_after['Edit1'] != values['Edit1'], 'the tree shows the same money after a '
            'pick')
    require([names_after[n] for n in NUMBERS] != [names[n] for n in NUMBERS],
            'the tree shows the same numbers after a pick')
    say(f'the accessibility tree has every control, role and name; the numbers read '
        f'{[names[n] for n in NUMBERS]}, then {[names_after[n] for n in NUMBERS]} after a pick, '
        f'the money {values["Edit1"]}, then {values_after["Edit1"]}')


def heard(page):
    """The text of the page's polite live region for what an action did, as Chromium's
    accessibility tree gives it to a screen reader (elsewhere as the region holds it); None while
    it is empty."""
    browser = page.browser
    if not browser.can('cdp'):
        live = page.js("""
            const r = document.getElementById('announcement');
            return r && [r.getAttribute('aria-live'), r.getAttribute('aria-atomic'),
                         r.textContent.trim()];""")
        if live is None:
            return None
        require(live[:2] == ['polite', 'true'], f'the announcements are not a polite, atomic live '
                f'region: {live[:2]}')
        return live[2] or None
    root = browser.cdp('DOM.getDocument', {'depth': 0})['root']['nodeId']
    found = browser.cdp('DOM.querySelector', {'nodeId': root, 'selector': '#announcement'})
    if not found.get('nodeId'):
        return None
    backend = browser.cdp('DOM.describeNode', {'nodeId': found['nodeId']})['node']['backendNodeId']
    nodes = browser.cdp('Accessibility.getFullAXTree')['nodes']
    region = next((n for n in nodes if n.get('backendDOMNodeId') == backend), None)
    if region is None:
        return None
    live = {p['name']: p['value'].get('value') for p in region.get('properties', [])}
    require(live.get('live') == 'polite' and live.get('atomic') is True,
            f'the announcements are not a polite, atomic live region: {live}')
    by_id = {n['nodeId']: n for n in nodes}
    texts = [ax_value(by_id[c], 'name') for c in region.get('childIds', []) if c in by_id]
    text = ' '.join(t for t in texts if t).strip()
    return text or None


def reading(numbers):
    """The four numbers in the order a player reads the board (top left first)."""
    by_cell = dict(zip(NUMBERS, numbers))
    items = [by_cell[name] for name in ('Button2', 'Button1', 'Button4', 'Button3')]
    return ', '.join(items[:-1]) + ' and ' + items[-1]


@check
def announcements(ctx):
    """After each action a screen reader gets one sentence with the real numbers and money
    from the page's polite live region; a tick says nothing."""
    page = ctx.fresh()
    require(heard(page) is None, f'the page says {heard(page)!r} before any action')

    def act(what, run, expect):
        before = page.state()
        page.js("document.getElementById('announcement').textContent = '';")
        run()
        after = page.wait_state(lambda s: s['money'] != before['money']
                                or s['speed'] != before['speed'], what)
        sentence = wait_until(lambda: heard(page), 10, f'a sentence after {what}')
        wanted = expect(before, after)
        require(sentence == wanted, f'after {what} the page says {sentence!r}, not {wanted!r}')
        return sentence

    def pick(before, after):
        changed = [i for i in range(4) if after['numbers'][i] != before['numbers'][i]]
        if len(changed) == 1 and int(after['money']) > int(before['money']):
            return f'Right: {after["numbers"][changed[0]]}. Money {after["money"]}.'
        return f'Wrong. New numbers {reading(after["numbers"])}. Money {after["money"]}.'

    said = [act('a pick', lambda: page.click('Button2'), pick)]
    said.append(act('another pick', lambda: page.click('Button3'), pick))

    def claim(before, after):
        factor = int(before['factor'])
        non_multiples = sum(int(n) % factor != 0 for n in before['numbers'])
        if non_multiples == 4:
            return (f'Right: no multiples, 20 paid. New numbers {reading(after["numbers"])}. '
                    f'Money {after["money"]}.')
        multiples = 4 - non_multiples
        which = ('all four numbers are multiples' if multiples == 4 else
                 '1 number is a multiple' if multiples == 1 else f'{multiples} numbers are multiples')
        cost = 'nothing taken' if non_multiples == 0 else f'{5 * non_multiples} taken'
        return f'Wrong: {which}, {cost}. Money {after["money"]}.'

    # A claim on a board of four multiples changes nothing to wait for: pick until it is not one.
    while all(int(n) % int(page.state()['factor']) == 0 for n in page.state()['numbers']):
        said.append(act('a pick', lambda: page.click('Button2'), pick))
    said.append(act('"no multiples"', lambda: page.click('Button8'), claim))

    def hint(before, after):
        return f'Hint, 10 taken. Money {after["money"]}.'

    def with_box():
        page.click('Button5')
        page.wait_box('the hint box')
        require(heard(page) is None, 'the page speaks while the hint box is open')
        page.close_box()

    said.append(act('a hint', with_box, hint))
    said.append(act('"Faster"', lambda: page.click('Button6'),
                    lambda before, after: f'Speed {after["speed"]}.'))
    page.js("document.getElementById('announcement').textContent = '';")
    page.click('CheckBox1')
    money = page.state()['money']
    wait_until(lambda: page.state()['money'] != money, 10, 'a tick of the countdown')
    require(heard(page) is None, f'a tick says {heard(page)!r}')
    say('after each action the live region says: ' + ' | '.join(said) + '; a tick says nothing')


def axe_violations(page, axe_source, where, tags=AXE_TAGS):
    """axe-core's violations of the tags' rules (WCAG 2.1 A and AA unless told) on the page as
    it is now."""
    if not page.js('return !!window.axe;'):
        page.driver.execute_script(axe_source)
    result = page.js_async("""
        axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes:
                ['violations']}).then(r => done(r.violations.map(v =>
            `${v.id} (${v.impact}): ${v.help}: ` +
            v.nodes.map(n => n.target.join(' ')).join(', '))), e => done(['axe: ' + e]));""",
                           tags)
    return [f'{where}: {v}' for v in result]


@check
def axe(ctx):
    """No axe-core violation of WCAG 2.1 A and AA at the start, with each kind of box open, and
    after a game."""
    source = ctx.axe_source()
    page = ctx.fresh()
    found = axe_violations(page, source, 'at the start')
    page.type_range(BAD_RANGE)
    page.click('Button1')
    page.wait_box('the error box')
    found += axe_violations(page, source, 'with the error box open')
    page.close_box()
    page.type_range(ZERO_RANGE)
    page.click('Button1')
    page.wait_box("the math library's box")
    found += axe_violations(page, source, "with the math library's box open")
    page.close_box()
    page.type_range('1000')
    page.click('Button5')
    page.wait_box('the hint box')
    found += axe_violations(page, source, 'with the hint box open')
    page.close_box()
    for name in ('Button2', 'Button4', 'Button8', 'Button9', 'Button6', 'CheckBox1'):
        page.click(name)
    page.click('CheckBox1')
    found += axe_violations(page, source, 'after a game')
    require(not found, 'axe-core finds: ' + '; '.join(found))
    version = source[:80].split('axe v')[-1].split()[0] if 'axe v' in source[:80] else '?'
    say(f'axe-core {version} finds no violation of {", ".join(AXE_TAGS)} at the start, with the error, '
        "math library's and hint boxes open, and after a game")


@check
def ten_digits(ctx):
    """Ten-digit numbers show whole on the number buttons."""
    page = ctx.fresh()
    page.type_range('2147483647')
    longest = 0
    for _ in range(20):
        before = page.state()
        # Factor 2: a pick of an odd number is wrong and deals four new numbers.
        odd = next((n for n, v in zip(NUMBERS, before['numbers']) if int(v) % 2), None)
        page.click(odd or 'Button1')
        state = page.wait_state(lambda s: s['money'] != before['money'], 'a pick')
        longest = max(len(n) for n in state['numbers'])
        if longest == 10:
            break
    require(longest == 10, 'no ten-digit number came in 20 wrong picks')
    cut = page.js("""
        return %s.map(id => {
            const b = control(id), r = document.createRange();
            r.selectNodeContents(b);
            const t = r.getBoundingClientRect(), o = b.getBoundingClientRect();
            const inside = t.left >= o.left - 0.5 && t.right <= o.right + 0.5 &&
                           t.top >= o.top - 0.5 && t.bottom <= o.bottom + 0.5;
            return [id, b.textContent.trim(), b.scrollWidth <= b.clientWidth && inside];
        }).filter(x => !x[2]);""" % json.dumps(NUMBERS))
    require(not cut, f'numbers cut off: {cut}')
    say(f'ten-digit numbers show whole: {page.state()["numbers"]}')


def layout(page):
    return page.js("""
        const f = document.getElementById('TForm1').getBoundingClientRect();
        const d = document.documentElement;
        return {form: [f.left, f.top, f.width, f.height], view: [innerWidth, innerHeight],
                scroll: [d.scrollWidth, d.scrollHeight], dpr: devicePixelRatio};""")


@check
def viewports(ctx):
    """The form scales as a whole to the viewport: it fills the width or the height, keeps its
    proportions and fits without scrolling on a Chromebook, a desktop and a tablet either way,
    and fits the width of a phone, where it is rearranged; each viewport follows a larger one,
    as when a window is made smaller."""
    page = ctx.fresh()
    problems, seen = [], []
    try:
        for width, height, whole in ((1366, 768, True), (1920, 1080, True), (1024, 768, True),
                                     (768, 1024, True), (360, 640, False)):
            try:
                page.browser.viewport(width, height)
            except Unsupported as lack:
                # WebKitGTK's MiniBrowser keeps its window wide enough for its bar.
                seen.append(f'{width}x{height}: not made ({lack})')
                continue
            # The form may follow the viewport a frame late.
            time.sleep(0.3)
            got = wait_until(lambda: (lambda l: l if l['view'] == [width, height] else None)(
                layout(page)), 10, f'a {width}x{height} viewport')
            left, top, w, h = got['form']
            where = f'at {width}x{height}'
            seen.append(f'{width}x{height}: {w:.0f}x{h:.0f}')
            if got['scroll'][0] > width or left < -0.5 or left + w > width + 0.5:
                problems.append(f'{where} the form ({left:.0f}..{left + w:.0f}) or the page '
                                f'({got["scroll"][0]} px) is wider than the viewport')
            if whole and (got['scroll'][1] > height or top < -0.5 or top + h > height + 0.5):
                problems.append(f'{where} the form ({top:.0f}..{top + h:.0f}) or the page '
                                f'({got["scroll"][1]} px) is taller than the viewport')
            # Proportions: the height the width calls for, within two pixels. A phone gets the
            # small-screen arrangement instead (screen_sizes.py).
            if whole and abs(w * FORM_SIZE[1] / FORM_SIZE[0] - h) > 2:
                problems.append(f'{where} the form is {w:.1f}x{h:.1f}, not in proportion '
                                f'{FORM_SIZE[0]}:{FORM_SIZE[1]}')
            # Scaled as a whole to the viewport: it fills the width or the height.
            if whole and min(width - w, height - h) > 2:
                problems.append(f'{where} the form is {w:.1f}x{h:.1f}: it fills neither the '
                                'width nor the height')
    finally:
        page.browser.viewport()
    require(not problems, '; '.join(problems))
    require(not all('not made' in size for size in seen), 'no viewport could be made')
    say('the form fits and keeps its proportions: ' + ', '.join(seen))


@check(needs='zoom')
def chromium_zoom_200(ctx):
    """Browser zoom 200 % (Chromium's default zoom level, in a fresh profile) makes the text twice
    as large as at 100 %, and the page scrolls where the form no longer fits; in a window large
    enough for the desktop arrangement at both, 1920 x 1200 (at 1366 x 768 see chromium_zoom_reflows)."""
    sizes = {}
    for zoom in (100, 200):
        browser = Browser('ru', ZOOM_WINDOW, ctx.engine, zoom / 100 if zoom != 100 else None)
        try:
            page = Page(browser, ctx.server).load()
            measured = page.js("""
                const text = document.getElementById('Label4');
                const r = document.createRange();
                r.selectNodeContents(text);
                window.scrollTo(10000, 10000);
                return {height: r.getBoundingClientRect().height * devicePixelRatio,
                        font: parseFloat(getComputedStyle(text).fontSize) * devicePixelRatio,
                        dpr: devicePixelRatio, scrolled: [scrollX, scrollY],
                        scroll: [document.documentElement.scrollWidth,
                                 document.documentElement.scrollHeight],
                        view: [innerWidth, innerHeight]};""")
            sizes[zoom] = measured
        finally:
            browser.close()
    require(sizes[200]['dpr'] == 2, f'the zoom did not take: devicePixelRatio '
            f'{sizes[200]["dpr"]}')
    ratio = sizes[200]['height'] / sizes[100]['height']
    require(1.9 <= ratio <= 2.1, f'at 200 % the text is {ratio:.2f} times as tall as at 100 % '
            f'({sizes[200]["height"]:.1f} and {sizes[100]["height"]:.1f} device pixels)')
    require(sizes[200]['scrolled'] != [0, 0], 'at 200 % the page does not scroll: '
            f'{sizes[200]["scroll"]} in a viewport of {sizes[200]["view"]}')
    say(f'at 200 % zoom the text is {ratio:.2f} times as tall as at 100 %, and the page '
        f'scrolls to {sizes[200]["scrolled"]}')


@check(needs='window-zoom')
def webkit_zoom_at_load(ctx):
    """WebKit's own zoom (Safari's engine keeps devicePixelRatio at the screen's and shrinks the
    viewport) enlarges the form, and still does when the page loads again with the zoom kept."""
    # A viewport whose zoomed size, about 750 x 520 CSS px, keeps the desktop arrangement, in
    # the private X server's 1600 x 1200.
    start = ctx.browser.driver.execute_script('return [innerWidth, innerHeight];')
    ctx.browser.viewport(1560, 1080)
    try:
        webkit_zoom_in_large_window(ctx)
    finally:
        ctx.browser.viewport(*start)


def webkit_zoom_in_large_window(ctx):
    page = ctx.fresh()

    def measured():
        # After two frames: a resize is handled before a frame's animation callbacks.
        return page.js_async("""
            requestAnimationFrame(() => requestAnimationFrame(() => {
                const f = document.getElementById('TForm1').getBoundingClientRect();
                done({form: f.width, view: innerWidth, dpr: devicePixelRatio});
            }));""")
    before = measured()
    page.browser.zoom_in(4)
    try:
        zoomed = wait_until(lambda: (lambda m: m if m['view'] < before['view'] * 0.6 else None)(
            measured()), 10, 'the viewport shrinking under the zoom')
        zoom = before['view'] / zoomed['view']
        page.driver.refresh()
        page.wait_dealt()
        loaded = measured()
    finally:
        # The zoom is kept for the site: the checks after this one play at 100 %.
        page.browser.zoom_in(0)
        wait_until(lambda: measured()['view'] == before['view'], 10, 'the zoom back at 100 %')
    problems = []
    for what, m in (('zoomed', zoomed), ('loaded again zoomed', loaded)):
        # The form's width in screen pixels, against the same at 100 %.
        grown = m['form'] * zoom / before['form']
        if abs(grown - zoom) > 0.05 * zoom:
            problems.append(f'{what} at {zoom:.2f} the form grew {grown:.2f} times')
    require(not problems, '; '.join(problems))
    say(f'at WebKit\'s zoom {zoom:.2f} (devicePixelRatio {loaded["dpr"]}) the form is '
        f'{zoom:.2f} times as large on the screen, and still when the page loads again')


def touch(page, element):
    x, y = page.js("""
        const r = arguments[0].getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];""", element)
    page.browser.tap(x, y)


@check(needs='touch')
def touch_plays(ctx):
    """A tap on a number and on a cell of the factor table play as a click does."""
    page = ctx.fresh()
    before = page.state()
    touch(page, page.element('Button3'))
    page.wait_state(lambda s: s['money'] != before['money'], 'a tap on a number')
    touch(page, page.factor_cell('9'))
    page.wait_state(lambda s: s['factor'] == '9', 'a tap on the cell 9')
    say('a tap on a number changes the money; a tap on the cell 9 makes it the factor')


def lacking(ctx, lacks, setup):
    """The page in a fresh browser that lacks something: the form shows with the numbers blank
    and inert, and one visible sentence names what the browser lacks. Returns the sentence."""
    browser = Browser('ru', engine=ctx.engine)
    try:
        setup(browser)
        page = Page(browser, ctx.server)
        browser.driver.get(ctx.server.url(PAGE))
        text = wait_until(lambda: page.js("""
            const w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
            for (let n; (n = w.nextNode());) {
                const e = n.parentElement, r = e.getBoundingClientRect();
                if (n.textContent.includes(arguments[0]) && r.width > 0 && r.height > 0 &&
                    getComputedStyle(e).visibility !== 'hidden')
                    return e.innerText.trim();
            }
            return null;""", lacks), 20, f'a visible sentence about {lacks}')
        numbers = page.js("""
            return %s.map(id => [control(id).textContent.trim(),
                                 !!control(id).closest('[inert]') || control(id).disabled]);"""
                          % json.dumps(NUMBERS))
        form = page.js("const r = document.getElementById('TForm1').getBoundingClientRect();"
                       "return r.width > 0 && r.height > 0;")
    finally:
        browser.close()
    sentences = [s for s in text.replace('!', '.').split('. ') if s.strip()]
    require(len(sentences) == 1 and text.rstrip()[-1:] in '.!', f'without {lacks} the page '
            f'says {text!r}: not one sentence')
    require(form, f'without {lacks} the form is not on the screen')
    require(all(caption == '' and inert for caption, inert in numbers),
            f'without {lacks} the numbers are {numbers}, not blank and inert')
    return text


@check(needs='cdp')
def chromium_without_webassembly(ctx):
    """Without WebAssembly, or without JavaScript at all, the form shows with the numbers blank
    and inert, and one sentence says what the browser lacks."""
    said = [lacking(ctx, 'WebAssembly', lambda browser: browser.cdp(
        'Page.addScriptToEvaluateOnNewDocument', {'source': 'delete window.WebAssembly;'}))]
    said.append(lacking(ctx, 'JavaScript', lambda browser: browser.cdp(
        'Emulation.setScriptExecutionDisabled', {'value': True})))
    say('without WebAssembly the page says: ' + said[0] + ' Without JavaScript: ' + said[1])


def wait_service_worker(page):
    ready = page.js_async("""
        if (!('serviceWorker' in navigator)) { done('no service worker'); return; }
        navigator.serviceWorker.ready.then(() => done('ready'), e => done(String(e)));""")
    require(ready == 'ready', f'the service worker is not ready: {ready}')


def site_files(folder):
    return {'/' + str(p.relative_to(folder)) for p in Path(folder).rglob('*') if p.is_file()}


@check
def nothing_kept(ctx):
    """While it is played the page asks nothing of any server, and keeps no cookie and no item in
    localStorage, sessionStorage or IndexedDB. The one thing allowed to stay is Cache Storage,
    kept by the service worker, holding only the site's own files."""
    page = ctx.fresh()
    wait_service_worker(page)
    # The service worker's own first fetches are over once it is ready.
    start = len(ctx.server.requests())
    page.click('Button1')
    page.type_range(BAD_RANGE)
    page.click('Button2')
    page.wait_box('the error box')
    page.close_box()
    page.type_range('100')
    page.click('Button5')
    page.wait_box('the hint box')
    page.close_box()
    page.click('CheckBox1')
    time.sleep(1)
    page.click('CheckBox1')
    page.click('Button8')
    page.click('Button9')
    own = site_files(ctx.server.folder)
    origin = ctx.server.url('')[:-1]
    # The browser may ask again for the service worker's script, to see whether it changed; a
    # game that told a server anything would need another path or a query.
    requests = ctx.server.requests()[start:]
    others = [r for r in requests if not (r.startswith('GET ') and r.split()[1] in own)]
    require(not others, f'the page made requests while it was played: {others}')
    fetched = page.js("return performance.getEntriesByType('resource').map(e => e.name);")
    foreign = [url for url in fetched
               if not url.startswith(origin) or url[len(origin):].split('?')[0] not in own]
    require(not foreign, f'the page asked for what the site does not hold: {foreign}')
    kept = page.js_async("""
        const databases = indexedDB.databases ? indexedDB.databases() : Promise.resolve([]);
        Promise.all([databases, caches.keys().then(names => Promise.all(names.map(name =>
            caches.open(name).then(c => c.keys()).then(k => [name, k.map(r => r.url)]))))])
        .then(([list, cached]) => done({
            cookies: document.cookie, localStorage: Object.keys(localStorage),
            sessionStorage: Object.keys(sessionStorage), indexedDB: list.map(d => d.name),
            caches: cached}), e => done({error: String(e)}));""")
    require('error' not in kept, f'the page\'s storage could not be read: {kept}')
    for key in ('cookies', 'localStorage', 'sessionStorage', 'indexedDB'):
        require(not kept[key], f'the page keeps {key}: {kept[key]}')
    cached = [url for _, urls in kept['caches'] for url in urls]
    strangers = [url for url in cached
                 if not url.startswith(origin) or
                 (url[len(origin):].split('?')[0] or '/') not in own | {'/'}]
    require(not strangers, f'Cache Storage holds what is not a file of the site: {strangers}')
    require(cached, 'Cache Storage is empty: the page cannot start offline')
    say(f'no request but for the site\'s own files ({len(requests)}: '
        f'{", ".join(sorted(set(r.split()[1] for r in requests))) or "none"}), no cookie, '
        f'localStorage, sessionStorage or IndexedDB item while it was played; Cache Storage holds only {len(cached)} of the site\'s own files '
        f'({", ".join(name for name, _ in kept["caches"])})')


@check
def installable(ctx):
    """The web app manifest parses and names the app, its icons and its start page, each of
    which loads; Chromium finds no installability error where it can tell."""
    page = ctx.fresh()
    manifest = page.js_async("""
        const link = document.querySelector('link[rel=manifest]');
        if (!link) { done({error: 'no manifest link'}); return; }
        fetch(link.href).then(r => r.text()).then(text => {
            let m;
            try { m = JSON.parse(text); } catch (e) { done({error: String(e)}); return; }
            const base = link.href;
            const urls = [...(m.icons || []).map(i => new URL(i.src, base).href),
                          new URL(m.start_url || '', base).href];
            Promise.all(urls.map(u => fetch(u).then(r => [u, r.ok], () => [u, false])))
                .then(loads => done({manifest: m, loads}));
        }, e => done({error: String(e)}));""")
    require('error' not in manifest, f'the manifest: {manifest.get("error")}')
    m = manifest['manifest']
    for key in ('name', 'icons', 'start_url'):
        require(m.get(key), f'the manifest has no {key}')
    bad = [url for url, ok in manifest['loads'] if not ok]
    require(not bad, f'the manifest names what does not load: {bad}')
    wait_service_worker(page)
    if not page.browser.can('cdp'):
        chromium = f'{page.browser.engine} has no installability to ask'
    else:
        try:
            errors = page.browser.cdp('Page.getInstallabilityErrors').get('installabilityErrors')
            require(not errors, f'Chromium finds installability errors: {errors}')
            chromium = 'Chromium finds no installability error'
        except WebDriverException as error:
            chromium = f'Chromium cannot tell installability here ({error.msg.splitlines()[0]})'
    say(f'the manifest names "{m["name"]}", {len(m["icons"])} icon(s) and {m["start_url"]}, '
        f'all of which load; {chromium}')


@check
def grid_mouse(ctx):
    """In the factor table a click chooses, also on the current cell, while Shift+click, the
    right button and the wheel choose nothing."""
    page = ctx.fresh()

    cell = page.factor_cell

    def shift_click(element):
        ActionChains(page.driver).key_down(Keys.SHIFT).click(element).key_up(
            Keys.SHIFT).perform()

    def wheel(element):
        ActionChains(page.driver).scroll_to_element(element).scroll_from_origin(
            ScrollOrigin.from_element(element), 0, 120).perform()

    moves = [
        ('a click on 5', lambda: ActionChains(page.driver).click(cell('5')).perform(), '5'),
        ('a click on the current cell', lambda: ActionChains(page.driver).click(
            cell('5')).perform(), '5'),
        ('Shift+click on 8', lambda: shift_click(cell('8')), '5'),
        ('the right button on 9', lambda: ActionChains(page.driver).context_click(
            cell('9')).perform(), '5'),
        ('the wheel over 10', lambda: wheel(cell('10')), '5'),
        ('a click on 11', lambda: ActionChains(page.driver).click(cell('11')).perform(), '11'),
    ]
    for what, move, factor in moves:
        move()
        time.sleep(0.3)
        got = page.wait_state(lambda s: s['factor'] == factor, f'{what} leaving the factor '
                              f'{factor}', 5)['factor']
        require(got == factor, f'after {what} the factor is {got}, not {factor}')
    page.keys(Keys.ESCAPE)
    say('in the factor table a click chooses, Shift+click, the right button and the wheel do '
        'not')


@check
def console_quiet(ctx):
    """Nothing the page did in the checks before logged an error to the browser's console."""
    errors = ctx.browser.console_errors()
    require(not errors, f'the console has errors: {errors}')
    say('no error in the console')


@check
def offline(ctx):
    """With the server gone the page starts again from the service worker, and plays."""
    page = ctx.fresh()
    wait_service_worker(page)
    ctx.server.stop()
    page.driver.refresh()
    page.wait_dealt(30)
    before = page.state()
    page.click('Button4')
    page.wait_state(lambda s: s['money'] != before['money'], 'a pick offline')
    say('with the server gone the page starts again from the service worker and plays')


# Checks of modules of their own, which use the helpers above.
page_faults.register(sys.modules[__name__])
policy.register(sys.modules[__name__])
# The checks at phones', tablets' and desktops' screen sizes, beside this file, join the others.
sys.modules.setdefault('play', sys.modules[__name__])
import screen_sizes  # noqa: E402,F401


# --- Running them --------------------------------------------------------------------------------

class Context:
    def __init__(self, site, engine='chromium'):
        self.site = site
        self.engine = engine
        self.server = Server(site)
        try:
            self.browser = Browser('ru', engine=engine)
        except Exception:
            self.server.stop()
            raise
        self._axe = None

    def fresh(self):
        """The page loaded anew in the main browser."""
        return Page(self.browser, self.server).load()

    def axe_source(self):
        if self._axe is None:
            path = subprocess.run([str(HERE / 'axe.sh')], check=True, text=True,
                                  stdout=subprocess.PIPE).stdout.strip().splitlines()[-1]
            self._axe = Path(path).read_text(encoding='utf-8')
        return self._axe

    def close(self):
        try:
            self.browser.close()
        finally:
            self.server.stop()


def run_checks(checks, context):
    failures = []
    for function in checks:
        if function.needs and not context.browser.can(function.needs):
            say(f'skipped {function.__name__}: {context.engine} has no {function.needs} here')
            continue
        try:
            function(context)
        except Failure as failure:
            failures.append(f'{function.__name__}: {failure}')
        except Exception as error:
            failures.append(f'{function.__name__}: {type(error).__name__}: '
                            f'{str(error).strip().splitlines()[0] if str(error).strip() else ""}')
            traceback.print_exc()
        if failures and failures[-1].startswith(function.__name__ + ':'):
            print(f'play: FAILED {failures[-1]}', file=sys.stderr, flush=True)
    return failures


def play(site, screenshot, only, engine='chromium'):
    checks = [c for c in CHECKS if not only or c.__name__ in only]
    unknown = set(only or ()) - {c.__name__ for c in CHECKS}
    if unknown:
        raise Failure(f'no such checks: {sorted(unknown)}')
    # The console is read after the others have played; the offline check stops the server.
    checks.sort(key=lambda c: (c is offline, c is console_quiet))
    context = Context(site, engine)
    try:
        if screenshot:
            page = context.fresh()
            page.browser.viewport(*VIEWPORT)
            time.sleep(0.5)
            page.driver.get_screenshot_as_file(str(screenshot))
            page.browser.viewport()
            say(f'saved {screenshot}')
        failures = run_checks(checks, context)
    finally:
        context.close()
    played = [c for c in checks if not c.needs or context.browser.can(c.needs)]
    say(f'{engine}: {len(played) - len(failures)} of {len(played)} checks passed'
        + (f', {len(checks) - len(played)} not for {engine}' if len(played) < len(checks) else ''))
    return failures


def play_captions(site, engine='chromium'):
    """A copy of the page named MYGAME.OLD.HTML captions its error and hint boxes "Mygame" and
    the math library's box with its whole file name."""
    page_name = OLD_COPY + '.HTML'
    with tempfile.TemporaryDirectory() as folder:
        copy = Path(folder) / 'site'
        shutil.copytree(site, copy)
        (copy / PAGE).rename(copy / page_name)
        for suffix in ('.gz', '.br'):
            if (copy / (PAGE + suffix)).exists():
                (copy / (PAGE + suffix)).unlink()
        context = Context(copy, engine)
        context.fresh = lambda: Page(context.browser, context.server, page_name).load()
        try:
            failures = run_checks([error_box, math_box, hint_box], context)
        finally:
            context.close()
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--captions', action='store_true')
    parser.add_argument('--engine', choices=ENGINES, default='chromium')
    parser.add_argument('--screenshot', type=Path)
    parser.add_argument('--only', type=lambda text: text.split(','))
    parser.add_argument('--list', action='store_true', help='lists the checks')
    parser.add_argument('site', type=Path, nargs='?')
    args = parser.parse_args()
    if args.list:
        for c in CHECKS:
            print(f'{c.__name__}: {" ".join(c.__doc__.split())}')
        return 0
    if not args.site:
        parser.error('SITE is needed')
    try:
        if args.captions:
            failures = play_captions(args.site, args.engine)
        else:
            failures = play(args.site, args.screenshot, args.only, args.engine)
    except (Failure, Unsupported) as failure:
        failures = [str(failure)]
    for failure in failures:
        print(f'play: FAILED: {failure}', file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
