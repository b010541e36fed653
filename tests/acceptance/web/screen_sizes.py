# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""The page at the screen sizes of phones, upright and sideways, tablets and desktops: the checks
of play.py that depend on the viewport's size. Each registers itself with play.py's `check`.

Where the desktop arrangement (the window's geometry scaled) would leave captions under 9 CSS px,
the page rearranges the same components for a small screen. At each size below, axe-core finds
no violation of WCAG 2.0, 2.1 and 2.2 A and AA at the start and with a box open, no caption is
under 12 CSS px in the small-screen arrangement or 9 CSS px in the desktop one, the numbers'
text is the largest, nothing lies outside the viewport's width, nothing overlaps another
component, and the box fits the screen. At 360 x 640 a game is played by taps alone, and the
keyboard game and the accessibility tree of play.py pass there too.

Chromium's DevTools protocol is needed for the viewport sizes (Emulation.setDeviceMetricsOverride),
for touch (Emulation.setTouchEmulationEnabled, Input.dispatchTouchEvent) and for the
accessibility tree (Accessibility.getFullAXTree); axe-core and the layout are read with plain
scripts in the page.

  screen_sizes.py --pictures FOLDER SITE   saves the page at 360 x 640 and 640 x 360 in FOLDER
                                           (docs/screenshot-web-WxH.png)
Its modules come through PYTHONPATH=src/window:tests/acceptance:tests/acceptance/web."""
import argparse
import math
from pathlib import Path

import play
from engines import Unsupported
from play import (AXE_TAGS, Browser, Page, axe_violations, check, require, say, touch,
                  wait_until)

SMALL, DESKTOP = 'small-screen', 'desktop'
# Phones upright and sideways, tablets, a Chromebook and desktops, each with the arrangement
# it gets.
SIZES = [
    (320, 568, SMALL), (360, 640, SMALL), (390, 844, SMALL), (412, 915, SMALL),
    (640, 360, SMALL), (844, 390, SMALL), (768, 1024, DESKTOP), (1024, 768, DESKTOP),
    (1366, 768, DESKTOP), (1920, 1080, DESKTOP),
]
SMALLEST_CAPTION = {SMALL: 12, DESKTOP: 9}
WCAG22_TAGS = AXE_TAGS + ['wcag22aa']
PHONE = (360, 640)

# What a player sees of each component, in CSS px: its box, or for the check box its square
# and its caption, for a label its text; the font sizes of every visible text in the form;
# the form, the open box and the page against the viewport.
LAYOUT = """
const form = document.getElementById('TForm1');
const shown = e => { const r = e.getBoundingClientRect();
                     return r.width > 0 && r.height > 0 && !e.closest('.title, [hidden]') &&
                            getComputedStyle(e).visibility !== 'hidden'; };
const textBox = e => { const r = document.createRange(); r.selectNodeContents(e);
                       return r.getBoundingClientRect(); };
const rect = r => [r.left, r.top, r.right, r.bottom];
const union = rs => [Math.min(...rs.map(r => r[0])), Math.min(...rs.map(r => r[1])),
                     Math.max(...rs.map(r => r[2])), Math.max(...rs.map(r => r[3]))];
const boxes = {};
for (const name of NAMES.slice(1)) {
    const e = document.getElementById(name + '-box') || document.getElementById(name);
    if (e.classList.contains('check'))
        boxes[name] = union([rect(e.querySelector('input').getBoundingClientRect()),
                             rect(textBox(e.querySelector('span')))]);
    else if (e.classList.contains('label'))
        boxes[name] = rect(textBox(e));
    else
        boxes[name] = rect(e.getBoundingClientRect());
}
const captions = [];
const walker = document.createTreeWalker(form, NodeFilter.SHOW_TEXT);
for (let n; (n = walker.nextNode());) {
    const e = n.parentElement;
    if (n.textContent.trim() && shown(e))
        captions.push([(e.closest('.check') || {}).id?.replace('-box', '') || component(e),
                       n.textContent.trim(),
                       parseFloat(getComputedStyle(e).fontSize)]);
}
for (const e of form.querySelectorAll('input[type=text]'))
    if (e.value && shown(e))
        captions.push([component(e), e.value, parseFloat(getComputedStyle(e).fontSize)]);
const f = form.getBoundingClientRect(), d = document.documentElement;
const dialog = document.querySelector('dialog[open]');
return {boxes, captions, form: [f.left, f.top, f.width, f.height],
        view: [innerWidth, innerHeight], scroll: [d.scrollWidth, d.scrollHeight],
        dialog: dialog && rect(dialog.getBoundingClientRect())};
"""


def in_resource_places(layout):
    """Whether the form keeps the resource's proportions and its boxes (the numbers, the claims,
    the factor table) the resource's places in it, scaled."""
    left, top, w, h = layout['form']
    form_w, form_h = play.FORM_SIZE
    scale = w / form_w
    if abs(form_h * scale - h) > 2:
        return False
    for name in play.NUMBERS + ['Button8', 'Button9', 'StringGrid1']:
        g = play.WINDOW[name].geometry
        x0, y0, x1, y1 = layout['boxes'][name]
        if max(abs(x0 - left - g.x * scale), abs(y0 - top - g.y * scale),
               abs(x1 - left - (g.x + g.width) * scale),
               abs(y1 - top - (g.y + g.height) * scale)) > 2:
            return False
    return True


def layout_problems(layout, arrangement):
    """What is wrong with the page's layout in the arrangement it should have."""
    problems = []
    width, height = layout['view']
    if (arrangement == DESKTOP) != in_resource_places(layout):
        problems.append(f'the form is not in the {arrangement} arrangement')
    smallest = SMALLEST_CAPTION[arrangement]
    small = sorted({f'{name} "{text}" {size:.1f} px' for name, text, size in layout['captions']
                    if size < smallest - 0.01})
    if small:
        problems.append(f'captions under {smallest} CSS px: {", ".join(small)}')
    numbers = [size for name, _, size in layout['captions'] if name in play.NUMBERS]
    others = [(size, name) for name, _, size in layout['captions'] if name not in play.NUMBERS]
    if len(numbers) < 4 or others and min(numbers) <= max(others)[0]:
        problems.append(f'the numbers\' text ({min(numbers, default=0):.1f} px) is not larger '
                        f'than every other ({max(others)[1]} {max(others)[0]:.1f} px)')
    if layout['scroll'][0] > width:
        problems.append(f'the page is {layout["scroll"][0]} px wide')
    outside = [name for name, (x0, _, x1, _) in layout['boxes'].items()
               if x0 < -0.5 or x1 > width + 0.5]
    if outside:
        problems.append(f'outside the viewport\'s width: {", ".join(outside)}')
    names = list(layout['boxes'])
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            ra, rb = layout['boxes'][a], layout['boxes'][b]
            if (min(ra[2], rb[2]) - max(ra[0], rb[0]) > 0.5
                    and min(ra[3], rb[3]) - max(ra[1], rb[1]) > 0.5):
                problems.append(f'{a} overlaps {b}')
    box = layout['dialog']
    if box and (box[0] < -0.5 or box[1] < -0.5 or box[2] > width + 0.5
                or box[3] > height + 0.5):
        problems.append(f'the box ({", ".join(f"{v:.0f}" for v in box)}) does not fit the '
                        'screen')
    return problems


def at_viewport(ctx, width, height):
    """The page loaded anew at an exact viewport of this many CSS pixels."""
    ctx.browser.viewport(width, height)
    page = ctx.fresh()
    wait_until(lambda: page.js('return [innerWidth, innerHeight];') == [width, height], 10,
               f'a {width}x{height} viewport')
    return page


@check
def screen_sizes(ctx):
    """At each of ten screen sizes from a small phone to a desktop, upright and sideways: the
    arrangement it should have, axe-core with the WCAG 2.2 AA rules at the start and with the
    hint box open, the captions' sizes, the numbers' text the largest, nothing outside the
    viewport's width, nothing overlapping, and the box fitting the screen."""
    source = ctx.axe_source()
    problems, seen = [], []
    try:
        for width, height, arrangement in SIZES:
            where = f'{width}x{height}'
            try:
                page = at_viewport(ctx, width, height)
            except Unsupported as lack:
                # WebKitGTK's MiniBrowser keeps its window wide enough for its bar.
                seen.append(f'{where}: not made ({lack})')
                continue
            found = axe_violations(page, source, f'{where} at the start', WCAG22_TAGS)
            layout = page.js(LAYOUT)
            found += [f'{where}: {p}' for p in layout_problems(layout, arrangement)]
            click_in_view(page, 'Button5')
            page.wait_box('the hint box')
            found += axe_violations(page, source, f'{where} with the hint box open',
                                    WCAG22_TAGS)
            found += [f'{where} with the hint box open: {p}'
                      for p in layout_problems(page.js(LAYOUT), arrangement)]
            page.close_box()
            problems += found
            smallest = min(size for _, _, size in layout['captions'])
            seen.append(f'{where} {arrangement}: {"no violation" if not found else "FAILED"}, '
                        f'smallest caption {smallest:.1f} px, page {layout["scroll"][0]}x'
                        f'{layout["scroll"][1]}')
    finally:
        ctx.browser.viewport()
    require(not problems, '; '.join(problems))
    say(f'axe-core ({", ".join(WCAG22_TAGS)}) at the start and with the hint box open, captions, '
        'width, overlaps and the box: ' + '; '.join(seen))


def click_in_view(page, name):
    """A click on a component that may lie below the fold of a small viewport."""
    element = page.element(name)
    page.js("arguments[0].scrollIntoView({block: 'center'});", element)
    page.click(name)


def tap(page, element):
    page.js("arguments[0].scrollIntoView({block: 'nearest'});", element)
    touch(page, element)


@check(needs='touch')
def phone_taps(ctx):
    """A whole game by taps alone at 360 x 640: a pick, "no multiples", a factor cell, the
    countdown switched on by its caption, "Faster", and the hint box opened and closed."""
    ctx.browser.viewport(*PHONE)
    try:
        page = ctx.fresh()
        before = page.state()
        tap(page, page.element('Button2'))
        after = page.wait_state(lambda s: s['money'] != before['money'], 'a tap on a number')
        free = all(int(n) % int(after['factor']) == 0 for n in after['numbers'])
        page.js("document.getElementById('announcement').textContent = '';")
        tap(page, page.element('Button8'))
        # A claim on four multiples changes nothing but what a screen reader is told.
        if free:
            wait_until(lambda: page.js(
                "return document.getElementById('announcement').textContent;"), 10,
                'a sentence after a tap on "no multiples"')
        else:
            page.wait_state(lambda s: s['money'] != after['money'], 'a tap on "no multiples"')
        tap(page, page.factor_cell('5'))
        page.wait_state(lambda s: s['factor'] == '5', 'a tap on the cell 5')
        caption = page.js("return document.getElementById('CheckBox1-box').querySelector('span');")
        tap(page, caption)
        page.wait_state(lambda s: s['countdown'], 'a tap on the caption "Countdown"')
        tap(page, page.element('Button6'))
        page.wait_state(lambda s: s['speed'] == '0,3', 'a tap on "Faster"')
        tap(page, page.element('Button5'))
        page.wait_box('the hint box after a tap')
        tap(page, page.js("return document.getElementById('box-ok');"))
        wait_until(lambda: not page.js('return !!box();'), 10, 'a tap on OK closing the box')
        tap(page, caption)
        page.wait_state(lambda s: not s['countdown'], 'a tap switching the countdown off')
    finally:
        ctx.browser.viewport()
    say('at 360x640 a whole game by taps: a pick, "no multiples", the cell 5, Countdown by its '
        'caption, Faster, the hint box opened and closed by OK')


@check(needs='cdp')
def chromium_phone_keyboard_and_tree(ctx):
    """The keyboard game and the accessibility tree checks of play.py pass at 360 x 640, in the
    small-screen arrangement."""
    ctx.browser.viewport(*PHONE)
    try:
        play.keyboard_game(ctx)
        play.chromium_accessibility_tree(ctx)
    finally:
        ctx.browser.viewport()
    say('at 360x640 the keyboard game and the accessibility tree pass as above')


@check(needs='zoom')
def chromium_zoom_reflows(ctx):
    """Browser zoom 200 % in a 1366 x 768 window leaves a viewport too small for the desktop
    arrangement: the form is rearranged for it, no wider than the viewport, with its captions at
    least 12 CSS px, 24 device px."""
    browser = Browser('ru', (1366, 768), ctx.engine, 2)
    try:
        page = Page(browser, ctx.server).load()
        layout = page.js(LAYOUT)
        dpr = page.js('return devicePixelRatio;')
    finally:
        browser.close()
    require(math.isclose(dpr, 2), f'the zoom did not take: devicePixelRatio {dpr}')
    problems = layout_problems(layout, SMALL)
    require(not problems, f'at 200 % in a 1366x768 window ({layout["view"][0]}x'
            f'{layout["view"][1]} CSS px): ' + '; '.join(problems))
    smallest = min(size for _, _, size in layout['captions'])
    say(f'at 200 % in a 1366x768 window the viewport is {layout["view"][0]}x'
        f'{layout["view"][1]} CSS px and the form is rearranged; the smallest caption is '
        f'{smallest:.1f} CSS px ({smallest * dpr:.0f} device px)')



def pictures(site, folder):
    """Saves the page as a phone shows it, upright and sideways: FOLDER/screenshot-web-WxH.png."""
    server = play.Server(site)
    browser = Browser('ru')
    try:
        page = Page(browser, server)
        for width, height in (PHONE, PHONE[::-1]):
            browser.viewport(width, height)
            page.load()
            # The fonts have loaded and the captions are fitted once the numbers are dealt.
            path = Path(folder) / f'screenshot-web-{width}x{height}.png'
            browser.driver.get_screenshot_as_file(str(path))
            say(f'saved {path}')
    finally:
        browser.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description='Saves the page at 360 x 640 and 640 x 360 '
                                     '(the checks themselves run in play.py).')
    parser.add_argument('--pictures', required=True, type=Path, help='the folder to save to')
    parser.add_argument('site', type=Path)
    args = parser.parse_args()
    pictures(args.site, args.pictures)


if __name__ == '__main__':
    main()
