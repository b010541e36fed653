#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Plays the game's web page in Debian's headless Chromium, as a player would, with the mouse and
the keyboard, and checks what the page draws:

  play.py SITE            the page's title is the window's caption and its icon the game's; the
                          window draws at its resource size, centred; a click on a number changes
                          the money; "abc" in "Up to:" and a pick show the error box (its icon, a
                          caption), and after "OK" the game goes on; a factor from the table
                          shows; the countdown lowers the money while the hint box is open, at
                          400 ms and at 10 ms, where its timer runs many times faster; Tab
                          visits the components in the window resource's order; with the browser
                          in Russian the speed text has a decimal comma; the page makes no request,
                          cookie or stored item while it is played; a browser without WebAssembly
                          gets a sentence; and it starts again with the server gone (the service
                          worker)
  play.py --captions SITE a copy of the page named MYGAME.OLD.HTML captions its boxes otherwise
  play.py --screenshot PNG SITE
                          also saves a picture of the page
  play.py --first-frame BARE SITE [--runs N]
                          prints the time from navigation to the first frame drawn, for the bare
                          Qt window's site and the game's, taken by turns in fresh browsers
                          (7 runs unless told otherwise)

The folder is served by `python3 -m http.server` on 127.0.0.1, and the browser is kept off every
other host. Every wait is bounded. The canvas has no text to read, so the checks read pixels:
where a component is comes from the window resource, and what changes is found by comparing
pictures taken before and after."""
import argparse
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
from io import BytesIO
from pathlib import Path

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

SOURCE = Path(__file__).resolve().parent.parent.parent
UI_FILE = SOURCE / 'src' / 'window' / 'Unit1.ui'
PROGRAM = 'zornita'
VIEWPORT = (1280, 900)

# Run in the page before any of its own scripts: notes when the first WebGL draw call happens,
# which is when Qt's compositor draws its first frame with a window in it.
FIRST_DRAW_HOOK = """
(function () {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, attributes) {
        const context = getContext.call(this, type, attributes);
        if (context && /webgl/.test(type) && !context.__firstDrawHooked) {
            context.__firstDrawHooked = true;
            for (const name of ['drawArrays', 'drawElements']) {
                const draw = context[name];
                context[name] = function () {
                    if (window.__firstDraw === undefined)
                        window.__firstDraw = performance.now();
                    return draw.apply(this, arguments);
                };
            }
        }
        return context;
    };
})();
"""

# Counts the firings of the timers that the page arms with a delay (Qt's event dispatcher arms one
# for its next timer), to see how often the game's timer runs; the wake-ups that Qt asks for
# without a delay are left out.
TIMER_HOOK = """
(function () {
    const setTimeout = window.setTimeout;
    window.__timerFirings = 0;
    window.setTimeout = function (callback, delay, ...rest) {
        if (typeof callback === 'function' && typeof delay === 'number') {
            const fire = callback;
            callback = function () {
                window.__timerFirings++;
                return fire.apply(this, arguments);
            };
        }
        return setTimeout.call(this, callback, delay, ...rest);
    };
})();
"""


class Failure(Exception):
    pass


def say(text):
    print(f'play: {text}', flush=True)


def window_resource():
    """The window's caption, its components' rectangles and the tab order, from the resource."""
    root = ElementTree.parse(UI_FILE).getroot()
    window = root.find('widget')
    title = next(p.find('string').text for p in window.findall('property')
                 if p.get('name') == 'windowTitle')
    rects = {}
    for widget in window.iter('widget'):
        for prop in widget.findall('property'):
            if prop.get('name') == 'geometry':
                rect = prop.find('rect')
                rects[widget.get('name')] = tuple(int(rect.find(k).text)
                                                  for k in ('x', 'y', 'width', 'height'))
    order = [stop.text for stop in root.find('tabstops')]
    classes = {widget.get('name'): widget.get('class') for widget in window.iter('widget')}
    return title, rects, order, classes


TITLE, RECTS, TAB_ORDER, RESOURCE_CLASSES = window_resource()
CLIENT = RECTS.pop('TForm1')[2:]


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class Server:
    """python3 -m http.server on 127.0.0.1, with its request log kept."""

    def __init__(self, folder):
        self.port = free_port()
        self.log = tempfile.NamedTemporaryFile('w+', suffix='.log')
        self.process = subprocess.Popen(
            ['/usr/bin/python3', '-m', 'http.server', '--bind', '127.0.0.1',
             '--directory', str(folder), str(self.port)],
            stdout=subprocess.DEVNULL, stderr=self.log)
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            try:
                socket.create_connection(('127.0.0.1', self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.1)
        self.stop()
        raise Failure('the web server did not start')

    def url(self, path):
        return f'http://127.0.0.1:{self.port}/{path}'

    def requests(self):
        self.log.flush()
        self.log.seek(0)
        return [line.split('"')[1] for line in self.log.read().splitlines() if '"' in line]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Browser:
    """Debian's Chromium, headless, drawing with SwiftShader, with a profile of its own and no
    way out but 127.0.0.1."""

    def __init__(self, language='ru'):
        self.profile = tempfile.mkdtemp(prefix='zornita-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for argument in (
                '--headless=new', '--no-sandbox', '--use-angle=swiftshader',
                '--enable-unsafe-swiftshader', f'--window-size={VIEWPORT[0]},{VIEWPORT[1]}',
                '--force-device-scale-factor=1', f'--user-data-dir={self.profile}',
                f'--lang={language}', '--no-first-run', '--no-default-browser-check',
                '--proxy-server=http://127.0.0.1:9', '--proxy-bypass-list=127.0.0.1',
                '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1',
                '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-extensions'):
            options.add_argument(argument)
        options.add_experimental_option('prefs', {'intl.accept_languages': language})
        try:
            self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'),
                                           options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_page_load_timeout(60)
        for hook in (FIRST_DRAW_HOOK, TIMER_HOOK):
            self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                        {'source': hook})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def script(self, code):
        return self.driver.execute_script(code)

    def async_script(self, code):
        self.driver.set_script_timeout(30)
        return self.driver.execute_async_script(code)

    def picture(self):
        return Image.open(BytesIO(self.driver.get_screenshot_as_png())).convert('RGB')

    def wait_first_draw(self, seconds=90):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            drawn = self.script('return window.__firstDraw;')
            if drawn is not None:
                return drawn
            time.sleep(0.05)
        status = self.script("return document.getElementById('message')?.textContent;")
        raise Failure(f'the page drew no frame within {seconds} s; it says {status!r}')


def differs(a, b, box):
    """How many pixels differ between two pictures inside box (left, top, right, bottom)."""
    diff = ImageChops.difference(a.crop(box), b.crop(box)).convert('L')
    return sum(1 for value in diff.getdata() if value > 24)


# A blinking text cursor changes fewer pixels than this; anything a player would call a change
# changes more.
CURSOR_PIXELS = 60


class Window:
    """The game's window as drawn in the page: found by its frame on Qt's grey desktop."""

    def __init__(self, picture):
        self.picture = picture
        width, height = picture.size
        desktop = picture.getpixel((2, 2))
        row, column = height // 2, width // 2
        xs = [x for x in range(width) if picture.getpixel((x, row)) != desktop]
        ys = [y for y in range(height) if picture.getpixel((column, y)) != desktop]
        if not xs or not ys:
            raise Failure('no window on the page')
        self.frame = (xs[0], ys[0], xs[-1] + 1, ys[-1] + 1)
        frame_width = self.frame[2] - self.frame[0]
        border = (frame_width - CLIENT[0]) // 2
        if frame_width < CLIENT[0] or (frame_width - CLIENT[0]) % 2:
            raise Failure(f'the window is {frame_width} px wide with its frame, '
                          f'its client area {CLIENT[0]} px')
        self.origin = (self.frame[0] + border, self.frame[3] - border - CLIENT[1])

    def rect(self, name, inset=0):
        x, y, w, h = RECTS[name]
        left, top = self.origin[0] + x, self.origin[1] + y
        return (left + inset, top + inset, left + w - inset, top + h - inset)

    def centre(self, name):
        left, top, right, bottom = self.rect(name)
        return ((left + right) // 2, (top + bottom) // 2)

    def client(self):
        return (self.origin[0], self.origin[1], self.origin[0] + CLIENT[0],
                self.origin[1] + CLIENT[1])


def wait_still(browser, seconds=30, region=None):
    """Waits until the page holds still for half a second; returns the window then."""
    deadline = time.monotonic() + seconds
    last, still_since = None, time.monotonic()
    while time.monotonic() < deadline:
        picture = browser.picture()
        if last is None or differs(picture, last, region or (0, 0) + picture.size) > CURSOR_PIXELS:
            last, still_since = picture, time.monotonic()
        elif time.monotonic() - still_since >= 0.5:
            return Window(picture)
        time.sleep(0.1)
    raise Failure(f'the page did not hold still within {seconds} s')


class Game:
    def __init__(self, browser, server, page=f'{PROGRAM}.html'):
        self.browser = browser
        self.driver = browser.driver
        self.driver.get(server.url(page))
        browser.wait_first_draw()
        self.window = self.wait_still()

    def wait_still(self, seconds=30, region=None):
        return wait_still(self.browser, seconds, region)

    def click(self, name_or_point):
        x, y = (self.window.centre(name_or_point) if isinstance(name_or_point, str)
                else name_or_point)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def type_range(self, text):
        self.click('ComboBox1')
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('a').key_up(
            Keys.CONTROL).send_keys(text).perform()

    def picture(self):
        return self.browser.picture()

    def changes(self, before, name, inset=3):
        return differs(before, self.picture(), self.window.rect(name, inset))

    def wait_change(self, before, box, what, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            picture = self.picture()
            if differs(before, picture, box):
                return picture
            time.sleep(0.1)
        raise Failure(f'{what} did not show within {seconds} s')

    def box_region(self):
        """The middle of the window, where Qt centres a message box over it."""
        cx = (self.window.origin[0] * 2 + CLIENT[0]) // 2
        cy = (self.window.origin[1] * 2 + CLIENT[1]) // 2
        return (cx - 60, cy - 30, cx + 60, cy + 30)

    def open_box(self, before, what):
        """Waits for a box over the window; returns the picture and the box's title bar, found
        by the colour of the window's own title bar."""
        self.wait_change(before, self.box_region(), what)
        time.sleep(0.5)
        shown = self.picture()
        frame = self.window.frame
        bar_colour = before.getpixel((frame[2] - 120, frame[1] + 12))
        left, top, right, bottom = self.window.client()
        xs, ys = [], []
        for y in range(top, bottom, 2):
            row = [x for x in range(left, right) if shown.getpixel((x, y)) == bar_colour]
            if len(row) > 100:
                xs += [row[0], row[-1]]
                ys.append(y)
        if not ys:
            raise Failure(f'{what} has no title bar')
        return shown, (min(xs), min(ys), max(xs) + 1, max(ys) + 2)


def check_page(browser, server):
    say(f'page {PROGRAM}.html on {server.url("")}')
    game = Game(browser, server)
    window = game.window
    if browser.driver.title != TITLE:
        raise Failure(f'the page is titled {browser.driver.title!r}, the window {TITLE!r}')
    icons = browser.script(
        "return [...document.querySelectorAll('link[rel=icon]')].map(l => l.href);")
    if not icons:
        raise Failure('the page has no icon')
    for icon in icons:
        ok = browser.async_script(
            f"const done = arguments[0]; fetch({icon!r}).then(r => done(r.ok), () => done(false));")
        if not ok:
            raise Failure(f'the page icon {icon} does not load')

    picture = window.picture
    width, height = picture.size
    left, top, right, bottom = window.frame
    say(f'window frame {window.frame} on a {width}x{height} page, client area at {window.origin}')
    if abs(left - (width - right)) > 1 or abs(top - (height - bottom)) > 1:
        raise Failure(f'the window is not centred: frame {window.frame} on {width}x{height}')
    colours = len(set(picture.crop(window.client()).getdata()))
    if colours < 8:
        raise Failure(f'the window is drawn in {colours} colours only')
    for name in ('Button1', 'Button2', 'Button3', 'Button4', 'Edit1'):
        inside = picture.crop(window.rect(name, 6))
        if len(set(inside.getdata())) < 2:
            raise Failure(f'{name} shows nothing')
    say(f'the window "{TITLE}" draws at {CLIENT[0]}x{CLIENT[1]}, centred, in {colours} colours')
    return game


def check_pick(game):
    before = game.picture()
    game.click('Button1')
    game.wait_change(before, game.window.rect('Edit1', 3), 'a change of the money')
    game.wait_still()
    say('a click on a number changes the money')


def check_error_box(game):
    game.type_range('abc')
    game.wait_still()
    before = game.picture()
    game.click('Button1')
    shown, bar = game.open_box(before, 'the error box')
    say(f'the error box shows, its title bar at {bar}')
    below = shown.crop((bar[0], bar[3], bar[2], bar[3] + 80))
    red = sum(1 for r, g, b in below.getdata() if r > 150 and g < 90 and b < 90)
    if red < 20:
        raise Failure('the error box has no error icon')
    # The caption: white text on the title bar between its icon and its close button.
    caption = shown.crop((bar[0] + 22, bar[1], bar[2] - 22, bar[3]))
    if sum(1 for r, g, b in caption.getdata() if min(r, g, b) > 200) < 10:
        raise Failure('the error box has no caption')
    game.keys(Keys.ENTER)
    game.wait_change(shown, bar, 'the window without the box')
    game.wait_still()
    after = game.picture()
    for name in ('Button2', 'Button3', 'Button4', 'Edit1'):
        if differs(before, after, game.window.rect(name, 6)) > CURSOR_PIXELS:
            raise Failure(f'{name} changed after the error box')
    game.type_range('1000')
    game.wait_still()
    before = game.picture()
    game.click('Button2')
    game.wait_change(before, game.window.rect('Edit1', 3), 'a change of the money after the box')
    game.wait_still()
    say('"abc" in "Up to:" and a pick show the error box; after "OK" the game goes on')
    return shown, bar


def check_factor(game):
    before = game.picture()
    x, y, w, h = RECTS['StringGrid1']
    # The table's second cell: the factor 3.
    cell = (game.window.origin[0] + x + w * 3 // 40, game.window.origin[1] + y + h // 2)
    game.click(cell)
    game.wait_change(before, game.window.rect('Label3', 1), 'the new factor')
    game.wait_still()
    say('a cell of the factor table changes the factor')


def with_hint_box_open(game, wait, when=''):
    """Opens the hint box, runs wait() while it shows, checks that the money fell meanwhile and
    that the box stayed, and closes it with Enter; returns what wait() returned."""
    before = game.picture()
    game.click('Button5')
    shown, bar = game.open_box(before, 'the hint box')
    first = game.picture()
    result = wait()
    second = game.picture()
    if not differs(first, second, game.window.rect('Edit1', 3)):
        raise Failure(f'{when}the money did not fall while the hint box was open')
    if differs(shown, second, bar):
        raise Failure('the hint box closed by itself')
    game.keys(Keys.ENTER)
    game.wait_change(second, bar, 'the window without the hint box')
    return result


def check_countdown(game):
    game.click('CheckBox1')
    game.wait_still(region=game.window.rect('CheckBox1'))
    with_hint_box_open(game, lambda: time.sleep(2))
    game.click('CheckBox1')
    game.wait_still(region=game.window.rect('Edit1', 3))
    say('the countdown lowers the money while the hint box is open')


def step_speed(game, button):
    """Clicks a speed button until the speed text stays as it is (the button is then disabled);
    returns the clicks that changed it."""
    # The money may be counting down: only the speed text is watched.
    speed = game.window.rect('Edit2', 2)
    steps = 0
    while True:
        before = game.picture()
        game.click(button)
        time.sleep(0.5)
        if not game.changes(before, 'Edit2', 2):
            game.wait_still(region=speed)
            if not game.changes(before, 'Edit2', 2):
                return steps
        steps += 1
        if steps > 100:
            raise Failure(f'{button} never reached the end of the speed range')


def timer_rate(game, seconds=2.0):
    """How often a second the page's timers fired over the next seconds."""
    count = game.browser.script('return window.__timerFirings;')
    started = time.monotonic()
    time.sleep(seconds)
    count = game.browser.script('return window.__timerFirings;') - count
    return count / (time.monotonic() - started)


def check_fastest_countdown(game):
    """At its shortest period, 10 ms, the countdown runs as often as the browser's timers let it,
    many times faster than at the resource's 400 ms, and goes on while a box is open."""
    game.click('CheckBox1')
    game.wait_still(region=game.window.rect('CheckBox1'))
    slow = timer_rate(game)
    faster = step_speed(game, 'Button6')
    fast = with_hint_box_open(game, lambda: timer_rate(game), 'at 10 ms ')
    # Back to the resource's 400 ms, one step at a time.
    for _ in range(faster):
        before = game.picture()
        game.click('Button7')
        game.wait_change(before, game.window.rect('Edit2', 2), 'a slower speed text')
    game.click('CheckBox1')
    game.wait_still(region=game.window.rect('Edit1', 3))
    if faster < 2:
        raise Failure(f'Faster changed the speed only {faster} times on its way to 10 ms')
    if fast < 3 * slow:
        raise Failure(f'at 10 ms the timers fired {fast:.1f} times a second, at 400 ms '
                      f'{slow:.1f}: the countdown did not speed up')
    say(f'at 10 ms ({faster} steps faster) the timers fired {fast:.0f} times a second with the '
        f'hint box open, against {slow:.1f} at 400 ms; the money fell')


def focused_widget(before, after, window, previous):
    """The component that took the focus: the one, other than the one that had it, where the
    picture changed most."""
    best, most = None, 0
    for name in TAB_ORDER:
        if name == previous:
            continue
        changed = differs(before, after, window.rect(name))
        if changed > most:
            best, most = name, changed
    return best


def check_tab_order(game):
    # The focus starts on the first component in the tab order; clicking it would pick a number.
    game.driver.get(game.driver.current_url)
    game.browser.wait_first_draw()
    game.window = game.wait_still()
    visited = [TAB_ORDER[0]]
    for _ in TAB_ORDER:
        before = game.picture()
        game.keys(Keys.TAB)
        time.sleep(0.3)
        after = game.picture()
        visited.append(focused_widget(before, after, game.window, visited[-1]))
    expected = TAB_ORDER + TAB_ORDER[:1]
    # The factor table marks its current cell whether it has the focus or not: a visit there
    # shows nothing, and is known by the visits before and after it.
    visited = [name if name or RESOURCE_CLASSES[wanted] != 'StringGrid' else wanted
               for name, wanted in zip(visited, expected)]
    if visited != expected:
        raise Failure(f'Tab visits {visited}, the window resource says {expected}')
    say('Tab visits ' + ', '.join(visited))


def check_decimal_comma(game):
    """The resource's speed text is "0,4"; a step faster and back gives the speed text that the
    game writes itself, in the browser's language, Russian here: it must draw the same."""
    before = game.picture()
    game.click('Button6')
    game.wait_change(before, game.window.rect('Edit2', 2), 'the faster speed text')
    game.click('Button7')
    game.wait_still()
    if differs(before, game.picture(), game.window.rect('Edit2', 2)):
        raise Failure('the speed text the game wrote differs from the resource\'s "0,4"')
    say('the speed text has the Russian decimal comma')


def check_nothing_kept(browser, server, requests_at_start):
    requests = server.requests()[requests_at_start:]
    if requests:
        raise Failure(f'the page made requests while it was played: {requests}')
    kept = browser.async_script("""
        const done = arguments[0];
        const databases = indexedDB.databases ? indexedDB.databases() : Promise.resolve([]);
        databases.then(list => done({
            cookies: document.cookie, localStorage: localStorage.length,
            sessionStorage: sessionStorage.length, databases: list.length }));""")
    if kept['cookies'] or kept['localStorage'] or kept['sessionStorage'] or kept['databases']:
        raise Failure(f'the page keeps something: {kept}')
    say('no request, cookie or stored item while it was played')


def wait_service_worker(browser):
    """Waits until the service worker has kept the site's files."""
    ready = browser.async_script("""
        const done = arguments[0];
        if (!('serviceWorker' in navigator)) { done('no service worker'); return; }
        navigator.serviceWorker.ready.then(() => done('ready'), e => done(String(e)));""")
    if ready != 'ready':
        raise Failure(f'the service worker is not ready: {ready}')


def check_offline(browser, server):
    server.stop()
    browser.driver.refresh()
    browser.wait_first_draw()
    wait_still(browser)
    say('with the server gone the page starts again from the service worker')


def check_without_webassembly(server):
    """A browser without WebAssembly gets a sentence that says so, not a blank page."""
    browser = Browser('en')
    try:
        browser.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                       {'source': 'delete window.WebAssembly;'})
        browser.driver.get(server.url(f'{PROGRAM}.html'))
        deadline = time.monotonic() + 20
        text = ''
        while time.monotonic() < deadline and 'WebAssembly' not in text:
            text = browser.script("return document.getElementById('message').textContent;")
            time.sleep(0.2)
        shown = browser.script("return !document.getElementById('status').hidden;")
    finally:
        browser.close()
    if 'WebAssembly' not in text or not shown:
        raise Failure(f'without WebAssembly the page says {text!r}')
    say(f'without WebAssembly the page says: {text}')


def play(site, screenshot):
    server = Server(site)
    browser = Browser('ru')
    try:
        game = check_page(browser, server)
        wait_service_worker(browser)
        start = len(server.requests())
        check_pick(game)
        check_error_box(game)
        check_factor(game)
        check_countdown(game)
        check_decimal_comma(game)
        if screenshot:
            game.wait_still()
            crop = game.window.frame
            game.picture().crop((crop[0] - 8, crop[1] - 8, crop[2] + 8, crop[3] + 8)).save(
                screenshot)
            say(f'saved {screenshot}')
        check_fastest_countdown(game)
        check_nothing_kept(browser, server, start)
        check_tab_order(game)
        check_without_webassembly(server)
        check_offline(browser, server)
    finally:
        browser.close()
        server.stop()


def play_captions(site):
    """The boxes' captions come from the page's file name, as a program's from its own."""
    pictures = {}
    with tempfile.TemporaryDirectory() as folder:
        for page in (f'{PROGRAM}.html', 'MYGAME.OLD.HTML'):
            shutil.copytree(site, Path(folder) / page, dirs_exist_ok=False)
            copy = Path(folder) / page
            if page != f'{PROGRAM}.html':
                (copy / f'{PROGRAM}.html').rename(copy / page)
            server = Server(copy)
            browser = Browser('en')
            try:
                game = Game(browser, server, page)
                game.type_range('abc')
                game.wait_still()
                before = game.picture()
                game.click('Button1')
                shown, bar = game.open_box(before, 'the error box')
                pictures[page] = shown.crop(bar)
                game.keys(Keys.ENTER)
            finally:
                browser.close()
                server.stop()
    a, b = pictures.values()
    if a.size == b.size and not ImageChops.difference(a, b).getbbox():
        raise Failure('the error box has the same caption whatever the page is named')
    say('a page named MYGAME.OLD.HTML captions its error box otherwise than zornita.html')


def first_frames(bare, site, runs):
    times = {'bare': [], 'game': []}
    pages = [('bare', bare, 'bare_window.html'), ('game', site, f'{PROGRAM}.html')]
    for run in range(runs):
        # Each first on every other run, so that neither always meets a machine just woken.
        for kind, folder, page in pages if run % 2 == 0 else pages[::-1]:
            server = Server(folder)
            browser = Browser('ru')
            try:
                browser.driver.get(server.url(page))
                times[kind].append(browser.wait_first_draw() / 1000)
            finally:
                browser.close()
                server.stop()
        say(f'run {run + 1}: bare {times["bare"][-1]:.2f} s, game {times["game"][-1]:.2f} s')
    bare_median = statistics.median(times['bare'])
    game_median = statistics.median(times['game'])
    print(f'first frame, bare Qt window: {bare_median:.2f} s (median of {runs})')
    print(f'first frame, game: {game_median:.2f} s (median of {runs})')
    print(f'first frame, game / bare: {game_median / bare_median:.2f}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--captions', action='store_true')
    parser.add_argument('--screenshot', type=Path)
    parser.add_argument('--first-frame', type=Path, metavar='BARE')
    parser.add_argument('--runs', type=int, default=7)
    parser.add_argument('site', type=Path)
    args = parser.parse_args()
    try:
        if args.first_frame:
            first_frames(args.first_frame, args.site, args.runs)
        elif args.captions:
            play_captions(args.site)
        else:
            play(args.site, args.screenshot)
    except Failure as failure:
        print(f'play: FAILED: {failure}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
