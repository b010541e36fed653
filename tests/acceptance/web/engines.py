# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""The browsers the page is played in, behind one interface, so that each check of play.py is
written once and runs in every engine.

  open_browser(engine, language='ru', window=(1366, 768), zoom=None) -> Browser
      engine: one of ENGINES:
        'chromium'  Debian's Chromium, headless, through chromedriver;
        'webkit'    WebKitGTK's MiniBrowser (Safari's engine) through Debian's WebKitWebDriver,
                    on the X display in DISPLAY (check.sh starts an Xvfb);
        'firefox'   Debian's Firefox ESR, headless, through its own WebDriver BiDi agent: Debian
                    has no geckodriver, so BiDiExecutor below turns selenium's commands into BiDi.
      zoom: a browser zoom in force before the page loads (2.0 for 200 %), where can('zoom').
  firefox_prefs(language, reader=False) the preferences of a Firefox profile of the checks'
      (orca_page.py starts Firefox itself: under its remote agent its window takes no keys).

  Browser.engine              the engine's name, as above
  Browser.driver              a selenium WebDriver in every engine: get, refresh, title,
                              execute_script, execute_async_script (elements go in and come out
                              as WebElements), ActionChains (keys, mouse, wheel),
                              get_screenshot_as_png
  Browser.can(feature)        what the engine offers beyond that: 'cdp' (Chromium's DevTools
                              protocol), 'touch', 'zoom', 'window-focus' (the page's document has
                              the system's focus, so that :focus and :focus-visible match)
  Browser.viewport(w, h)      an exact viewport of this many CSS pixels; viewport() lets it go
  Browser.console_errors()    what the pages logged as errors since the browser started
  Browser.tap(x, y)           a tap of one finger at that point of the viewport (can('touch'))
  Browser.cdp(method, params) a command of Chromium's DevTools protocol (can('cdp'))
  Browser.preload(source)     runs the script in every document before the document's own
                              scripts, from the next load on (can('preload'))
  Browser.zoom_in(steps)      the browser's own zoom, steps of Ctrl++ to its window, kept for
                              the site as the page loads again (can('window-zoom'));
                              zoom_in(0) is Ctrl+0, back to 100 %
  Browser.close()

Every browser has a profile of its own and no way out but 127.0.0.1. Every wait is bounded."""
import asyncio
import json
import math
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import uuid
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.remote.webdriver import WebDriver
from selenium.webdriver.webkitgtk.service import Service as WebKitService

ENGINES = ('chromium', 'webkit', 'firefox')
ELEMENT = 'element-6066-11e4-a52e-4f735466cecf'
START_SECONDS = 60


class Unsupported(Exception):
    """The engine cannot do what was asked."""


def end_process(process, seconds):
    """Ends a program the checks started: asked to stop, then killed after that many seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def open_browser(engine, language='ru', window=(1366, 768), zoom=None):
    kinds = {'chromium': Chromium, 'webkit': WebKit, 'firefox': Firefox}
    if engine not in kinds:
        raise ValueError(f'no engine named {engine}; there are {", ".join(ENGINES)}')
    return kinds[engine](language, window, zoom)


class Browser:
    engine = None
    features = frozenset()

    def can(self, feature):
        return feature in self.features

    def cdp(self, method, params=None):
        raise Unsupported(f'{self.engine} has no DevTools protocol')

    def tap(self, x, y):
        raise Unsupported(f'{self.engine} cannot touch here')

    def preload(self, source):
        raise Unsupported(f'{self.engine} runs no script before a document\'s own here')

    def console_errors(self):
        raise NotImplementedError

    def viewport(self, width=None, height=None):
        raise NotImplementedError

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


# --- Chromium ------------------------------------------------------------------------------------

class Chromium(Browser):
    """Debian's Chromium, headless."""
    engine = 'chromium'
    features = frozenset({'cdp', 'touch', 'zoom', 'window-focus', 'preload'})

    def __init__(self, language, window, zoom):
        self.profile = tempfile.mkdtemp(prefix='zornita-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for argument in (
                '--headless=new', '--no-sandbox', '--disable-gpu',
                f'--window-size={window[0]},{window[1]}',
                '--force-device-scale-factor=1', f'--user-data-dir={self.profile}',
                f'--lang={language}', '--no-first-run', '--no-default-browser-check',
                '--proxy-server=http://127.0.0.1:9', '--proxy-bypass-list=127.0.0.1',
                '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1',
                '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-extensions'):
            options.add_argument(argument)
        prefs = {'intl.accept_languages': language}
        if zoom:
            # Chromium keeps zoom levels as powers of 1.2.
            prefs['partition'] = {'default_zoom_level': {'x': math.log(zoom) / math.log(1.2)}}
        options.add_experimental_option('prefs', prefs)
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        try:
            self.driver = webdriver.Chrome(service=ChromeService('/usr/bin/chromedriver'),
                                           options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_page_load_timeout(60)
        self.driver.set_script_timeout(60)

    def cdp(self, method, params=None):
        return self.driver.execute_cdp_cmd(method, params or {})

    def preload(self, source):
        self.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': source})

    def viewport(self, width=None, height=None):
        # The window's own size leaves room for a browser's bars, even headless.
        if width is None:
            self.cdp('Emulation.clearDeviceMetricsOverride')
        else:
            self.cdp('Emulation.setDeviceMetricsOverride',
                     {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})

    def console_errors(self):
        return [e['message'] for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']

    def tap(self, x, y):
        self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        try:
            point = [{'x': x, 'y': y, 'radiusX': 2, 'radiusY': 2, 'force': 1, 'id': 0}]
            self.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': point})
            self.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
        finally:
            self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': False})


# --- WebKitGTK -----------------------------------------------------------------------------------

def minibrowser():
    """WebKitGTK's MiniBrowser, in the webkit2gtk-4.1 folder under the multiarch library
    folder."""
    for path in sorted(Path('/usr/lib').glob('*/webkit2gtk-4.1/MiniBrowser')):
        if path.is_file():
            return str(path)
    raise Unsupported('no MiniBrowser (Debian: libwebkit2gtk-4.1-0)')


class WebKit(Browser):
    """WebKitGTK's MiniBrowser in automation mode, on the X display in DISPLAY. Its console goes
    to its standard output (a WebKitSettings property that MiniBrowser takes as an option),
    which the driver's log keeps."""
    engine = 'webkit'
    features = frozenset({'window-focus', 'window-zoom'})
    CONSOLE = re.compile(r'^CONSOLE (?:JS|NETWORK|SECURITY|\w+) ERROR (.*)$')

    def __init__(self, language, window, zoom):
        if zoom:
            raise Unsupported('WebKitGTK\'s MiniBrowser has no zoom to set before a page loads')
        if not os.environ.get('DISPLAY'):
            raise Unsupported('WebKitGTK needs an X display in DISPLAY')
        self.profile = tempfile.mkdtemp(prefix='zornita-webkit-')
        self.log = Path(self.profile) / 'driver.log'
        options = webdriver.WebKitGTKOptions()
        options.binary_location = minibrowser()
        options.overlay_scrollbars_enabled = False
        for argument in ('--automation', '--enable-write-console-messages-to-stdout=true'):
            options.add_argument(argument)
        # WebKit takes the page's language from the locale (LC_CTYPE), not from LANGUAGE; Debian
        # makes none but C.UTF-8 by default, so check.sh makes one into ZORNITA_LOCALES.
        env = {**os.environ, 'HOME': self.profile,
               'XDG_CACHE_HOME': f'{self.profile}/cache', 'XDG_DATA_HOME': f'{self.profile}/data',
               'XDG_CONFIG_HOME': f'{self.profile}/config',
               # The only server it may reach is the page's own.
               'http_proxy': 'http://127.0.0.1:9', 'https_proxy': 'http://127.0.0.1:9',
               'no_proxy': '127.0.0.1'}
        if os.environ.get('ZORNITA_LOCALES') and language == 'ru':
            env.update(LOCPATH=os.environ['ZORNITA_LOCALES'], LC_ALL='ru_RU.UTF-8')
        # The browser's output goes with the driver's to its log.
        self.service = WebKitService('/usr/bin/WebKitWebDriver', log_path=str(self.log), env=env)
        try:
            self.service.start()
            self.driver = WebDriver(command_executor=self.service.service_url, options=options)
        except Exception:
            self.service.stop()
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_page_load_timeout(60)
        self.driver.set_script_timeout(60)
        spoken = self.driver.execute_script('return navigator.language;')
        if not spoken.startswith(language):
            self.close()
            raise Unsupported(f'WebKitGTK speaks {spoken}, not {language}: it takes the language '
                              f'from the locale (LC_CTYPE): check.sh makes one')
        self.viewport(*window)

    def viewport(self, width=None, height=None):
        if width is None:
            return
        # The window holds the browser's bars; what they take is measured and added.
        self.driver.set_window_size(width, height)
        for _ in range(5):
            inner = self.driver.execute_script('return [innerWidth, innerHeight];')
            if inner == [width, height]:
                return
            rect = self.driver.get_window_size()
            self.driver.set_window_size(rect['width'] + width - inner[0],
                                        rect['height'] + height - inner[1])
            time.sleep(0.2)
        inner = self.driver.execute_script('return [innerWidth, innerHeight];')
        if inner != [width, height]:
            raise Unsupported(f'WebKitGTK keeps a viewport of {inner[0]}x{inner[1]}, '
                              f'not {width}x{height}')

    def zoom_in(self, steps):
        # MiniBrowser's own keys, to its one window on the private X server.
        windows = subprocess.run(['xdotool', 'search', '--onlyvisible', '--class', 'MiniBrowser'],
                                 text=True, stdout=subprocess.PIPE, timeout=30).stdout.split()
        if len(windows) != 1:
            raise Unsupported(f'{len(windows)} MiniBrowser windows, not one')
        subprocess.run(['xdotool', 'windowfocus', '--sync', windows[0]], check=True, timeout=30)
        for key in ['ctrl+plus'] * steps if steps else ['ctrl+0']:
            subprocess.run(['xdotool', 'key', '--window', windows[0], key], check=True, timeout=10)

    def console_errors(self):
        lines = self.log.read_text(encoding='utf-8', errors='replace').splitlines()
        return [m.group(1) for m in map(self.CONSOLE.match, lines) if m]

    def close(self):
        try:
            super().close()
        finally:
            self.service.stop()


# --- Firefox -------------------------------------------------------------------------------------

class BiDiError(Exception):
    pass


class BiDi:
    """One WebDriver BiDi connection, on an event loop of its own in a thread, so that selenium's
    synchronous calls can wait on it."""

    def __init__(self, url):
        import websockets
        self.loop = asyncio.new_event_loop()
        self.thread = threading.Thread(target=self.loop.run_forever, daemon=True)
        self.thread.start()
        self.next_id = 0
        self.pending = {}
        self.events = []

        async def connect():
            # Made inside the loop's thread: the connection belongs to the loop it is made in.
            return await websockets.connect(url, max_size=None, open_timeout=30)
        self.socket = self.wait(connect(), 30)
        self.reader = asyncio.run_coroutine_threadsafe(self.read(), self.loop)

    def wait(self, coroutine, seconds):
        return asyncio.run_coroutine_threadsafe(
            asyncio.wait_for(coroutine, seconds), self.loop).result()

    async def read(self):
        async for message in self.socket:
            data = json.loads(message)
            if 'id' in data and data['id'] in self.pending:
                self.pending.pop(data['id']).set_result(data)
            elif data.get('type') == 'event':
                self.events.append(data)

    async def _send(self, method, params):
        self.next_id += 1
        future = self.loop.create_future()
        self.pending[self.next_id] = future
        await self.socket.send(json.dumps({'id': self.next_id, 'method': method,
                                           'params': params}))
        return await future

    def send(self, method, params=None, seconds=60):
        answer = self.wait(self._send(method, params or {}), seconds)
        if answer.get('type') == 'error':
            raise BiDiError(f'{method}: {answer.get("error")}: {answer.get("message")}')
        return answer['result']

    def close(self):
        try:
            self.wait(self.socket.close(), 10)
        except Exception:
            pass
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join(10)


def to_bidi(value):
    """A Python value (as selenium wraps it) as a BiDi LocalValue."""
    if value is None:
        return {'type': 'null'}
    if isinstance(value, bool):
        return {'type': 'boolean', 'value': value}
    if isinstance(value, (int, float)):
        if isinstance(value, float) and not math.isfinite(value):
            return {'type': 'number', 'value': 'NaN' if math.isnan(value) else
                    ('Infinity' if value > 0 else '-Infinity')}
        return {'type': 'number', 'value': value}
    if isinstance(value, str):
        return {'type': 'string', 'value': value}
    if isinstance(value, (list, tuple)):
        return {'type': 'array', 'value': [to_bidi(v) for v in value]}
    if isinstance(value, dict):
        if ELEMENT in value:
            return {'sharedId': value[ELEMENT]}
        return {'type': 'object', 'value': [[str(k), to_bidi(v)] for k, v in value.items()]}
    raise TypeError(f'no BiDi value for {value!r}')


def from_bidi(remote):
    """A BiDi RemoteValue as classic WebDriver gives it back: elements as selenium's element
    references."""
    kind, value = remote.get('type'), remote.get('value')
    if kind in ('undefined', 'null'):
        return None
    if kind == 'number':
        return {'NaN': math.nan, '-0': 0, 'Infinity': math.inf,
                '-Infinity': -math.inf}.get(value, value) if isinstance(value, str) else value
    if kind in ('string', 'boolean', 'date', 'bigint'):
        return value
    if kind in ('array', 'set', 'nodelist', 'htmlcollection'):
        return [from_bidi(v) for v in value or []]
    if kind in ('object', 'map'):
        return {(k if isinstance(k, str) else str(from_bidi(k))): from_bidi(v)
                for k, v in value or []}
    if kind == 'node':
        return {ELEMENT: remote['sharedId']}
    return {}


class BiDiExecutor:
    """The classic WebDriver commands that selenium sends, played over WebDriver BiDi to one
    browsing context: what a geckodriver would do, for the commands the checks use."""

    def __init__(self, bidi):
        self.bidi = bidi
        self.context = None
        self.script_seconds = 60
        self.load_seconds = 60

    def execute(self, command, params):
        try:
            value = getattr(self, 'do_' + command)(params)
        except AttributeError as error:
            if not hasattr(self, 'do_' + command):
                return {'status': 500, 'value': {'error': 'unsupported operation',
                                                 'message': f'no {command} over BiDi here'}}
            raise error
        except BiDiError as error:
            return {'status': 500, 'value': {'error': 'unknown error', 'message': str(error)}}
        except JavaScriptError as error:
            return {'status': 500, 'value': {'error': 'javascript error', 'message': str(error)}}
        except (asyncio.TimeoutError, TimeoutError) as error:
            return {'status': 500, 'value': {'error': 'script timeout',
                                             'message': f'{command}: {error or "timed out"}'}}
        return {'status': 0, 'value': value}

    def do_newSession(self, params):
        session = self.bidi.send('session.new', {'capabilities': {}})
        self.bidi.send('session.subscribe', {'events': ['log.entryAdded']})
        self.context = self.bidi.send('browsingContext.getTree')['contexts'][0]['context']
        return {'sessionId': session['sessionId'], 'capabilities': session['capabilities']}

    def do_setTimeouts(self, params):
        if params.get('script') is not None:
            self.script_seconds = params['script'] / 1000
        if params.get('pageLoad') is not None:
            self.load_seconds = params['pageLoad'] / 1000

    def do_get(self, params):
        self.bidi.send('browsingContext.navigate', {'context': self.context, 'url': params['url'],
                                                    'wait': 'complete'}, self.load_seconds)

    def do_refresh(self, params):
        self.bidi.send('browsingContext.reload', {'context': self.context, 'wait': 'complete'},
                       self.load_seconds)

    def call(self, declaration, arguments=(), seconds=None):
        result = self.bidi.send('script.callFunction', {
            'functionDeclaration': declaration, 'awaitPromise': True,
            'arguments': [to_bidi(a) for a in arguments], 'target': {'context': self.context},
            'resultOwnership': 'none', 'userActivation': True,
            'serializationOptions': {'maxDomDepth': 0}}, seconds or self.script_seconds)
        if result['type'] == 'exception':
            details = result['exceptionDetails']
            raise JavaScriptError(details.get('text') or from_bidi(details['exception']))
        return from_bidi(result['result'])

    def do_getTitle(self, params):
        return self.call('() => document.title')

    def do_getCurrentUrl(self, params):
        return self.call('() => location.href')

    def do_w3cExecuteScript(self, params):
        return self.call('function () {\n' + params['script'] + '\n}', params['args'])

    def do_w3cExecuteScriptAsync(self, params):
        return self.call(
            'function () {\nconst args = [...arguments];\nreturn new Promise(resolve => {\n'
            'args.push(resolve);\n(function () {\n' + params['script'] + '\n}).apply(this, args);'
            '\n});\n}', params['args'])

    def do_actions(self, params):
        self.bidi.send('input.performActions', {'context': self.context,
                                                'actions': [actions_to_bidi(source)
                                                            for source in params['actions']]})

    def do_clearActionState(self, params):
        self.bidi.send('input.releaseActions', {'context': self.context})

    def do_screenshot(self, params):
        return self.bidi.send('browsingContext.captureScreenshot',
                              {'context': self.context})['data']

    def close(self):
        pass

    def do_quit(self, params):
        try:
            self.bidi.send('session.end', seconds=10)
        except Exception:
            pass


class JavaScriptError(Exception):
    pass


def actions_to_bidi(source):
    """A source of classic actions (selenium's encoding) as BiDi's: the same but for an element
    as origin."""
    out = {k: v for k, v in source.items() if k != 'actions'}
    out['actions'] = []
    for action in source['actions']:
        action = dict(action)
        origin = action.get('origin')
        if isinstance(origin, dict) and ELEMENT in origin:
            action['origin'] = {'type': 'element', 'element': {'sharedId': origin[ELEMENT]}}
        out['actions'].append(action)
    return out


def firefox_prefs(language, reader=False):
    """The preferences of a Firefox profile of the checks': the language, no way out but
    127.0.0.1, nothing of a first run; with reader, its accessibility on."""
    prefs = {
        'intl.accept_languages': language, 'intl.locale.requested': language,
        # No way out but 127.0.0.1.
        'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1',
        'network.proxy.http_port': 9, 'network.proxy.ssl': '127.0.0.1',
        'network.proxy.ssl_port': 9, 'network.proxy.no_proxies_on': '127.0.0.1',
        'network.proxy.allow_hijacking_localhost': False,
        'browser.shell.checkDefaultBrowser': False, 'browser.startup.page': 0,
        'browser.startup.homepage_override.mstone': 'ignore',
        'datareporting.policy.dataSubmissionEnabled': False,
        'datareporting.healthreport.uploadEnabled': False,
        'toolkit.telemetry.enabled': False, 'app.update.enabled': False,
        'app.normandy.enabled': False, 'browser.region.network.url': '',
        'services.settings.server': 'http://127.0.0.1:9/',
        'extensions.update.enabled': False, 'browser.safebrowsing.malware.enabled': False,
        'browser.safebrowsing.phishing.enabled': False,
        'network.captive-portal-service.enabled': False,
        'network.connectivity-service.enabled': False,
        'dom.disable_open_during_load': False, 'layout.css.devPixelsPerPx': '1.0',
        # A service worker on http://127.0.0.1, as on any site of its own.
        'dom.serviceWorkers.enabled': True,
        # Nothing of a first run over the page.
        'browser.aboutwelcome.enabled': False, 'datareporting.policy.firstRunURL': '',
        'trailhead.firstrun.didSeeAboutWelcome': True, 'browser.warnOnQuit': False,
        'browser.tabs.warnOnClose': False, 'browser.uitour.enabled': False,
        'startup.homepage_welcome_url': '', 'startup.homepage_welcome_url.additional': '',
        'toolkit.startup.max_resumed_crashes': -1, 'browser.newtab.preload': False,
        'browser.newtabpage.enabled': False,
    }
    if reader:
        prefs['accessibility.force_disabled'] = 0
    return prefs


class Firefox(Browser):
    """Debian's Firefox ESR, headless, with a profile of its own, played over WebDriver BiDi."""
    engine = 'firefox'
    # Under its remote agent its window never has the system's focus here (document.hasFocus()
    # is false, headless or shown, whatever focusmanager.testmode or browsingContext.activate
    # say): no focus is drawn, and Space and Enter press no button, while Tab still moves.
    features = frozenset({'touch', 'preload'})

    def __init__(self, language, window, zoom):
        if zoom:
            raise Unsupported('Firefox over WebDriver BiDi has no zoom to set before a page '
                              'loads')
        self.window = window
        self.profile = tempfile.mkdtemp(prefix='zornita-firefox-')
        prefs = firefox_prefs(language)
        Path(self.profile, 'user.js').write_text(''.join(
            f'user_pref({json.dumps(k)}, {json.dumps(v)});\n' for k, v in prefs.items()))
        self.stderr = open(Path(self.profile) / 'firefox.log', 'w+', encoding='utf-8',
                           errors='replace')
        self.process = subprocess.Popen(
            ['/usr/bin/firefox-esr', '--headless', '--no-remote', '--profile', self.profile,
             f'--width={window[0]}', f'--height={window[1]}', '--remote-debugging-port=0',
             'about:blank'],
            stdout=subprocess.DEVNULL, stderr=self.stderr,
            env=os.environ)
        self.bidi = None
        try:
            url = self.wait_listening()
            self.bidi = BiDi(url + '/session')
            self.executor = BiDiExecutor(self.bidi)
            self.driver = WebDriver(command_executor=self.executor,
                                    options=webdriver.FirefoxOptions())
            self.driver.set_page_load_timeout(60)
            self.driver.set_script_timeout(60)
            self.viewport(*window)
        except Exception:
            self.stop()
            raise

    def wait_listening(self):
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline:
            self.stderr.flush()
            found = re.search(r'WebDriver BiDi listening on (ws://\S+)',
                              Path(self.stderr.name).read_text(errors='replace'))
            if found:
                return found.group(1)
            if self.process.poll() is not None:
                raise Unsupported(f'Firefox ended ({self.process.returncode}) before listening')
            time.sleep(0.1)
        raise Unsupported(f'Firefox did not listen for WebDriver BiDi within {START_SECONDS} s')

    def viewport(self, width=None, height=None):
        # The viewport the browser started with, set as any other: letting go of one larger than
        # the window (a viewport of null) never gets its answer from Firefox ESR 153.
        if width is None:
            width, height = self.window
        self.bidi.send('browsingContext.setViewport', {
            'context': self.executor.context, 'viewport': {'width': width, 'height': height}})

    def console_errors(self):
        return [f'{e["params"].get("type")}: {e["params"].get("text")}'
                for e in list(self.bidi.events)
                if e.get('method') == 'log.entryAdded' and e['params'].get('level') == 'error']

    def tap(self, x, y):
        self.bidi.send('input.performActions', {'context': self.executor.context, 'actions': [{
            'type': 'pointer', 'id': 'finger-' + uuid.uuid4().hex[:8],
            'parameters': {'pointerType': 'touch'},
            'actions': [{'type': 'pointerMove', 'x': round(x), 'y': round(y), 'duration': 0},
                        {'type': 'pointerDown', 'button': 0},
                        {'type': 'pointerUp', 'button': 0}]}]})
        self.bidi.send('input.releaseActions', {'context': self.executor.context})

    def preload(self, source):
        self.bidi.send('script.addPreloadScript', {'functionDeclaration': '() => {%s}' % source})

    def stop(self):
        if self.bidi:
            self.bidi.close()
        end_process(self.process, 15)
        self.stderr.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.stop()

