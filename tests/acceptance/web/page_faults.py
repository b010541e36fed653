# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Checks of play.py for faults a pupil once met on the page: the factor table at browser zoom
(a click or a tap, the wheel and a swipe), a fast run of clicks on a cell, a long text in the
error box, a click on the label "Up to:", and the tool tips' wait.

play.py takes them in with register(); they use its Page, its checks' registry and its helpers,
and each is written with the page's own script and selenium's pointer actions. The names of
those that need Chromium's DevTools protocol (its zoom, touch) begin with chromium_."""
import json

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin

# The components and texts the checks meet, as the window resource names them.
GRID = 'StringGrid1'
RANGE_LABEL = 'Label1'
# A component with a tool tip and room for the pointer to wander inside it ("no multiples").
TIPPED = 'Button8'
# The toolkit's wait before a tool tip, which the page keeps.
TIP_WAIT_MS = 500
# How early a timer may fire by the page's clock (timers are coarsened in some engines).
CLOCK_SLACK_MS = 25

# In the page: the factor table's cell showing a text, and where the page is scrolled to.
CELL = """
const cell = text => [...document.getElementById('%s').querySelectorAll('[role=gridcell]')]
    .find(c => c.textContent.trim() === text);
const centre = e => { const r = e.getBoundingClientRect();
                      return [r.left + r.width / 2, r.top + r.height / 2]; };
""" % GRID


def register(play):
    """Adds the checks below to play.py's registry, with play.py's helpers."""
    require, say, wait_until, check = play.require, play.say, play.wait_until, play.check

    def cell(page, text):
        found = page.js(CELL + 'return cell(arguments[0]);', text)
        require(found, f'the factor table has no cell {text}')
        return found

    def zoomed(ctx):
        """The page at Chromium's browser zoom of 200 %, in a browser of its own."""
        browser = play.Browser('ru', play.ZOOM_WINDOW, ctx.engine, 2)
        try:
            page = play.Page(browser, ctx.server).load()
            require(page.js('return devicePixelRatio;') == 2, 'the zoom of 200 % did not take')
        except Exception:
            browser.close()
            raise
        return page

    def show_far_from_current(page, text, side):
        """Focuses a number button, then scrolls the page sideways to the given end (the cell
        with text in view, the current cell far out of it) with the table mid-height."""
        page.js(CELL + """
            document.getElementById('Button2').focus({preventScroll: true});
            const r = cell(arguments[0]).getBoundingClientRect();
            const d = document.documentElement;
            window.scrollTo(arguments[1] === 'right' ? d.scrollWidth : 0,
                            scrollY + r.top - innerHeight / 2);""", text, side)
        shown = page.js(CELL + """
            const inside = e => { const r = e.getBoundingClientRect();
                return r.left >= 0 && r.right <= innerWidth && r.top >= 0 &&
                       r.bottom <= innerHeight; };
            const current = document.querySelector('#%s [role=gridcell][tabindex="0"]');
            return [inside(cell(arguments[0])), !!current && !inside(current)];""" % GRID, text)
        require(shown == [True, True], f'the page could not be scrolled to show {text} with the '
                f'current cell out of view: {shown}')

    @check(needs='cdp')
    def chromium_grid_press_at_zoom(ctx):
        """At 200 % zoom, with a number button focused and the page scrolled sideways away from
        the table's current cell, a click and a tap on a cell choose that cell."""
        page = zoomed(ctx)
        try:
            chose = []
            for text, side, how in (('25', 'right', 'a click'), ('3', 'left', 'a tap')):
                show_far_from_current(page, text, side)
                target = cell(page, text)
                if how == 'a click':
                    ActionChains(page.driver).move_to_element(target).click().perform()
                else:
                    page.browser.cdp('Emulation.setTouchEmulationEnabled',
                                     {'enabled': True, 'maxTouchPoints': 5})
                    play.touch(page, target)
                factor = wait_until(lambda: (lambda f: f if f != chose[-1:] and f else None)(
                    page.state()['factor']), 10, f'{how} on {text} choosing a factor')
                require(factor == text, f'at 200 % zoom {how} on the cell {text} chose {factor}')
                chose.append(factor)
        finally:
            page.browser.close()
        say('at 200 % zoom, scrolled away from the current cell, a click on 25 and a tap on 3 '
            'choose them')

    @check
    def grid_click_runs(ctx):
        """In a fast run of five clicks on a cell, the 1st, 3rd and 5th press choose it, and
        only the 2nd and 4th, each the second press of a double click, do not; a lone double
        click chooses once."""
        page = ctx.fresh()
        # Each call of the game's handler, counted on its way in. Emscripten binds an export
        # anew at its first call, so the count stands in front of whatever is bound.
        page.js("""
            window.zornitaPresses = [];
            document.getElementById('%s').addEventListener('mousedown', e => {
                if (e.button === 0) zornitaPresses.push(e.detail); }, true);
            window.zornitaChoices = [];
            let chooses = Module._StringGrid1SelectCell;
            const counted = function (col, row) {
                zornitaChoices.push(col + 2 + (col === 19 ? 4 : 0));
                return chooses(col, row);
            };
            Object.defineProperty(Module, '_StringGrid1SelectCell', {
                configurable: true, get: () => counted, set: bound => { chooses = bound; }});
            """ % GRID)
        found = {}
        for presses, text in ((5, '7'), (2, '11')):
            page.js('zornitaChoices.length = 0; zornitaPresses.length = 0;')
            target = cell(page, text)
            chain = ActionChains(page.driver).move_to_element(target)
            for _ in range(presses):
                chain.click()
            chain.perform()
            wait_until(lambda: page.state()['factor'] == text, 10, f'the factor {text}')
            # The presses were all dispatched before perform() returned; what they chose is
            # settled once the page has run its queued events.
            found[presses] = page.js_async(
                'requestAnimationFrame(() => setTimeout(() => done([zornitaPresses, '
                'zornitaChoices]), 0));')
        # Each press as the browser counted it: a mouse counts a run 1 to 5, WebDriver's Chromium
        # 1, 2, 3, 1, 2. Every odd count chooses.
        for presses, text in ((5, 7), (2, 11)):
            counts, chose = found[presses]
            odd = [count for count in counts if count % 2]
            require(len(counts) == presses and len(odd) < presses, f'{presses} clicks on {text} '
                    f'came as presses counted {counts}: no double click to try')
            require(chose == [text] * len(odd), f'a run of {presses} clicks on {text}, its '
                    f'presses counted {counts}, chose {chose}, not {text} at each odd count')
        say(f'a run of five clicks on a cell, counted {found[5][0]}, chooses it at each odd '
            f'count; a double click, counted {found[2][0]}, once')

    def box_layout(page):
        return page.js("""
            const b = box(), text = document.getElementById('box-text');
            const ok = [...b.querySelectorAll('button')].find(e => e.textContent.trim() === 'OK');
            const r = e => { const x = e.getBoundingClientRect();
                             return [x.left, x.top, x.right, x.bottom]; };
            let scroller = null;
            for (let e = text; e && e !== document.body; e = e.parentElement)
                if (e.scrollHeight > e.clientHeight + 1 &&
                    /auto|scroll/.test(getComputedStyle(e).overflowY)) { scroller = e; break; }
            const range = document.createRange();
            range.selectNodeContents(text);
            return {box: r(b), text: r(range), ok: r(ok), view: [innerWidth, innerHeight],
                    wide: b.scrollWidth > b.clientWidth + 1,
                    scroller: scroller && (scroller === b ? 'the box' : scroller.id ||
                                           scroller.className),
                    scrolled: document.documentElement.scrollTop + document.body.scrollTop};""")

    @check
    def long_range_text_in_box(ctx):
        """A text of 200 digits in "Up to:" shows in the error box wrapped inside it; a text
        taller than the viewport scrolls inside the box, with OK in view."""
        page = ctx.fresh()
        digits = '9' * 200
        page.type_range(digits)
        page.click('Button1')
        page.wait_box('the error box for 200 digits')
        shown = page.box()
        wanted = f"''{digits}'' is not a valid integer value."
        require(shown['text'] == wanted, f'the box says {shown["text"]!r}')
        got = box_layout(page)
        left, top, right, bottom = got['box']
        t_left, _, t_right, _ = got['text']
        require(not got['wide'] and t_left >= left - 0.5 and t_right <= right + 0.5
                and right <= got['view'][0] + 0.5,
                f'the text of 200 digits runs out of the box: the box spans {left:.0f}..'
                f'{right:.0f}, its text {t_left:.0f}..{t_right:.0f}, in a viewport '
                f'{got["view"][0]} wide')
        page.close_box()
        # Taller than the viewport: written into the box as the game reads it, not typed.
        tall = '9' * 20000
        page.js("control('ComboBox1').value = arguments[0];", tall)
        page.click('Button1')
        page.wait_box('the error box for 20000 digits')
        got = box_layout(page)
        width, height = got['view']
        left, top, right, bottom = got['box']
        o_left, o_top, o_right, o_bottom = got['ok']
        problems = []
        if top < -0.5 or bottom > height + 0.5 or right > width + 0.5:
            problems.append(f'the box ({left:.0f}, {top:.0f})..({right:.0f}, {bottom:.0f}) '
                            f'leaves the viewport {width}x{height}')
        if o_top < max(top, 0) - 0.5 or o_bottom > min(bottom, height) + 0.5:
            problems.append(f'OK ({o_top:.0f}..{o_bottom:.0f}) is out of view')
        if got['scroller'] is None or got['scroller'] == 'the box':
            problems.append(f'the text scrolls in {got["scroller"] or "nothing"}, not inside the '
                            'box with OK beside it')
        require(not problems, 'a text taller than the viewport: ' + '; '.join(problems))
        page.close_box()
        say('200 digits wrap inside the error box; 20000 scroll inside it with OK in view')

    @check
    def range_label_takes_no_focus(ctx):
        """A click on the label "Up to:" leaves the focus where it was."""
        page = ctx.fresh()
        before = page.state()['focus']
        page.click(RANGE_LABEL)
        # A focus that moves does so within the click's own task.
        focus = page.js_async('setTimeout(() => done(state().focus), 50);')
        require(focus == before, f'a click on "Up to:" moved the focus from {before} to '
                f'{focus}')
        say(f'a click on "Up to:" leaves the focus on {before}')

    def scroll_y(page):
        return page.js('return scrollY;')

    def table_at_bottom(page):
        """Scrolls the zoomed page to its end, where the table shows with room above it."""
        room = page.js(CELL + """
            window.scrollTo(0, document.documentElement.scrollHeight);
            const r = document.getElementById('%s').getBoundingClientRect();
            return [scrollY, r.top >= 0 && r.bottom <= innerHeight];""" % GRID)
        require(room[0] > 40 and room[1], f'the zoomed page cannot show the table with room to '
                f'scroll up: {room}')
        return room[0]

    def settled(page):
        """Waits until the page stays where it is scrolled for a few frames."""
        wait_until(lambda: page.js_async("""
            const y = scrollY;
            let frames = 0;
            const look = () => scrollY !== y ? done(false) : ++frames === 10 ? done(true)
                : requestAnimationFrame(look);
            requestAnimationFrame(look);"""), 10, 'the page coming to rest')

    def swipe(page, start, end, steps=8):
        """A finger from start to end (CSS pixels of the viewport), through the DevTools
        protocol."""
        send = page.browser.cdp

        def point(x, y):
            return [{'x': x, 'y': y, 'radiusX': 2, 'radiusY': 2, 'force': 1, 'id': 0}]
        send('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': point(*start)})
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step / steps
            y = start[1] + (end[1] - start[1]) * step / steps
            send('Input.dispatchTouchEvent', {'type': 'touchMove', 'touchPoints': point(x, y)})
        send('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    @check(needs='cdp')
    def chromium_grid_scrolls_page_at_zoom(ctx):
        """At 200 % zoom the wheel and a vertical swipe over the factor table scroll the page
        and choose nothing; a horizontal drag still grows the highlighted range from the cell
        it starts on, which it chooses."""
        page = zoomed(ctx)
        try:
            before = table_at_bottom(page)
            target = cell(page, '10')
            ActionChains(page.driver).scroll_from_origin(
                ScrollOrigin.from_element(target), 0, -120).perform()
            wait_until(lambda: scroll_y(page) < before, 5, 'the wheel over the table '
                       'scrolling the page')
            require(page.state()['factor'] == '2', 'the wheel over the table chose '
                    f'{page.state()["factor"]}')
            page.browser.cdp('Emulation.setTouchEmulationEnabled',
                             {'enabled': True, 'maxTouchPoints': 5})
            before = table_at_bottom(page)
            x, y = page.js(CELL + 'return centre(cell("10"));')
            swipe(page, (x, y), (x, y + 150))
            wait_until(lambda: scroll_y(page) < before - 20, 5, 'a swipe down over the table '
                       'scrolling the page')
            require(page.state()['factor'] == '2', 'a swipe over the table chose '
                    f'{page.state()["factor"]}')
            # A swipe flings the page on for a moment; the drag starts on a page at rest.
            settled(page)
            table_at_bottom(page)
            start = page.js(CELL + 'return centre(cell("5"));')
            end = page.js(CELL + 'return centre(cell("9"));')
            swipe(page, start, end)
            wait_until(lambda: page.state()['factor'] == '5', 5, 'a drag from 5 choosing 5')
            ranged = page.js("""
                return [...document.querySelectorAll('#%s [aria-selected=true]')]
                    .map(c => c.textContent.trim());""" % GRID)
            require(ranged == ['5', '6', '7', '8', '9'], f'a drag from 5 to 9 highlights '
                    f'{ranged}')
        finally:
            page.browser.close()
        say('at 200 % zoom the wheel and a swipe down over the table scroll the page and choose '
            'nothing; a drag from 5 to 9 chooses 5 and highlights 5 to 9')

    @check
    def tool_tip_waits_for_rest(ctx):
        """A tool tip shows once the pointer has rested on its component for 500 ms, the wait
        starting again at each move inside it, and shows where the pointer then is."""
        page = ctx.fresh()
        page.js("""
            const tip = document.querySelector('[role=tooltip]');
            window.zornitaTip = {moves: [], shown: null};
            document.addEventListener('pointermove', e => zornitaTip.moves.push(
                [e.timeStamp, e.clientX, e.clientY]), true);
            new MutationObserver(() => {
                if (!tip.hidden && !zornitaTip.shown) {
                    const r = tip.getBoundingClientRect();
                    zornitaTip.shown = [performance.now(), r.left, r.top];
                }
            }).observe(tip, {attributes: true, attributeFilter: ['hidden', 'style']});""")
        target = page.element(TIPPED)
        width = page.js('return arguments[0].getBoundingClientRect().width;', target)
        # In at its left, then a move to its right after less than the wait.
        ActionChains(page.driver, duration=0).move_to_element_with_offset(
            target, -int(width * 0.4), 0).pause(0.2).move_to_element_with_offset(
            target, int(width * 0.3), 0).perform()
        wait_until(lambda: page.js('return zornitaTip.shown;'), 10, 'the tool tip showing')
        seen = page.js('return zornitaTip;')
        shown_at, tip_left, _ = seen['shown']
        before = [m for m in seen['moves'] if m[0] <= shown_at]
        require(before, 'no pointer move came before the tool tip')
        last_time, last_x, _ = before[-1]
        rested = shown_at - last_time
        require(rested >= TIP_WAIT_MS - CLOCK_SLACK_MS, f'the tool tip showed {rested:.0f} ms '
                f'after the last move inside {TIPPED}, not after a rest of {TIP_WAIT_MS} ms '
                f'(moves at {json.dumps([round(m[0] - before[0][0]) for m in before])} ms)')
        require(abs(tip_left - last_x) <= 2, f'the tool tip shows at x {tip_left:.0f}, the '
                f'pointer rested at {last_x:.0f}')
        say(f'the tool tip of {TIPPED} shows {rested:.0f} ms after the last move inside it, at '
            'the pointer')

    return [chromium_grid_press_at_zoom, grid_click_runs, long_range_text_in_box,
            range_label_takes_no_focus, chromium_grid_scrolls_page_at_zoom,
            tool_tip_waits_for_rest]
