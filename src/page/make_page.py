#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Writes the game's web page from the desktop window's resource.

    PYTHONPATH=src/window src/page/make_page.py --ui src/window/Unit1.ui --program zornita \
        --out zornita.html

Every caption, position, size, font, colour, frame, tool tip, list entry and the tab order come
from the resource; page.html and form.css beside this script hold only the page's own structure
and look. The program's name names the script, the web app manifest and the page's own file. The window
resource's one reader, windowresource.py, is found through PYTHONPATH, which the build sets.
Standard library only: it runs at build time on any Python 3.
"""
import argparse
import base64
import hashlib
import math
import re
import sys
from pathlib import Path

# The source tree is left as it was.
sys.dont_write_bytecode = True
import windowresource  # noqa: E402
from pagetemplate import escape, fill  # noqa: E402
from windowresource import ResourceError  # noqa: E402  (what a fault of the resource raises)

HERE = Path(__file__).resolve().parent

# The page's element for each base class of the resource.
KINDS = {
    'QPushButton': 'button',
    'QLabel': 'label',
    'QLineEdit': 'edit',
    'QCheckBox': 'checkbox',
    'QComboBox': 'combobox',
    'QTableWidget': 'grid',
}

# Settings that the page meets by being what it is (no scroll bars, no editors, no Tab inside
# the table, a list that never grows, one highlighted range); anything else the resource holds
# must be read here, so that nothing is dropped unseen.
MET_BY_THE_PAGE = {
    'verticalScrollBarPolicy': 'Qt::ScrollBarAlwaysOff',
    'horizontalScrollBarPolicy': 'Qt::ScrollBarAlwaysOff',
    'autoScroll': False,
    'editTriggers': 'QAbstractItemView::NoEditTriggers',
    'tabKeyNavigation': False,
    'selectionMode': 'QAbstractItemView::ContiguousSelection',
    'insertPolicy': 'QComboBox::NoInsert',
    'editable': True,
    'showGrid': True,
    'horizontalHeaderVisible': False,
    'verticalHeaderVisible': False,
}


def kind_of(widget):
    """The page's element for a component."""
    kind = KINDS.get(widget.base_class)
    if kind is None:
        raise ResourceError(f'{widget.name}: no page element for class {widget.qt_class}')
    return kind


def read_resource(path):
    """The window, its components and the tab order, as the page shows them."""
    window = windowresource.parse(path)
    for widget in window.components:
        kind_of(widget)
    return window, window.components, window.tab_order


def css_colour(colour):
    c = colour
    return (f'rgb({c.red},{c.green},{c.blue})' if c.alpha == 255
            else f'rgba({c.red},{c.green},{c.blue},{c.alpha / 255:.3g})')


def attr(name, value):
    return f' {name}="{escape(value)}"'


def length(pixels):
    return f'calc({pixels}*var(--u))'


def is_russian(value):
    return re.search('[\u0400-\u04ff]', value) is not None


def lang_of(value):
    """A lang attribute for a text that is not in the page's language (English)."""
    return attr('lang', 'ru') if is_russian(value) else ''


def font_css(widget):
    rules = []
    font = widget.font or windowresource.Font()
    if font.family is not None:
        # The browser's own sans-serif stands in for a family it lacks.
        rules.append(f'font-family:"{font.family}",sans-serif')
    if font.bold:
        rules.append('font-weight:bold')
    if widget.font_pixel_size is not None:
        # --fit shrinks a caption that the browser's font makes too wide for its place; --font
        # keeps the resource's size for the small-screen arrangement, which sizes text from it.
        rules.append(f'--font:{widget.font_pixel_size}')
        rules.append(f'font-size:calc({widget.font_pixel_size}*var(--u)*var(--fit,1))')
    return rules


# The desktop arrangement is the resource's geometry scaled to the viewport; below the scale at
# which its smallest caption is SMALLEST_CAPTION CSS px, or a coloured caption stops being large
# text (which lets it keep its colour at 3:1), the page rearranges the form for a small screen.
SMALLEST_CAPTION = 9
LARGE_TEXT, LARGE_BOLD_TEXT = 24, 18.67
# form.css writes the small-screen media query as this custom media query, which no browser
# knows yet; the generator puts in the viewport sizes computed here.
SMALL_SCREEN = '(--small-screen)'


def smallest_desktop_scale(form, children):
    """The smallest scale (CSS px per window pixel) at which the desktop arrangement is kept."""
    form_size = form.font_pixel_size
    scale = 0
    for widget in children:
        size = widget.font_pixel_size or form_size
        if size is None:
            raise ResourceError(f'{widget.name}: no font size, nor one of the window')
        scale = max(scale, SMALLEST_CAPTION / size)
        text_roles = [r for r in widget.palette.get('active', {})
                      if ROLE_PROPERTY.get(r) == 'color']
        if text_roles:
            bold = (widget.font or windowresource.Font()).bold
            scale = max(scale, (LARGE_BOLD_TEXT if bold else LARGE_TEXT) / size)
    return scale


def small_screen_query(form, children):
    """The media query of the viewports that get the small-screen arrangement."""
    # The page's script rounds the scale down to a thousandth, from a division that may fall
    # just short of it: one pixel more keeps the desktop arrangement's scale at the bound.
    scale = math.ceil(smallest_desktop_scale(form, children) * 1000) / 1000
    g = form.geometry
    width = math.ceil(scale * g.width) + 1
    height = math.ceil(scale * g.height) + 1
    return f'(max-width: {width - 0.02:.2f}px), (max-height: {height - 0.02:.2f}px)'


def small_screen_areas(css):
    """Every area named in the small-screen arrangements of the style sheet, by template."""
    templates = re.findall(r'grid-template-areas:\s*((?:"[^"]*"\s*)+)', css)
    return [set(' '.join(re.findall(r'"([^"]*)"', t)).split()) - {'.'} for t in templates]


# Which CSS property a palette's colour role sets.
ROLE_PROPERTY = {
    'WindowText': 'color', 'Text': 'color', 'ButtonText': 'color',
    'Window': 'background-color', 'Base': 'background-color', 'Button': 'background-color',
}


def colour_css(widget):
    rules = []
    # The active group's colours: the page has no inactive window.
    for role, colour in widget.palette.get('active', {}).items():
        if role not in ROLE_PROPERTY:
            raise ResourceError(f'{widget.name}: no CSS property for colour role {role}')
        rules.append(f'{ROLE_PROPERTY[role]}:{css_colour(colour)}')
    return rules


def is_number_button(widget):
    """A button whose stored caption is a number shows a dealt number: the deal replaces the
    caption, so the page never shows it."""
    return (kind_of(widget) == 'button'
            and re.fullmatch('[0-9]+', widget.text or '') is not None)


def is_value_label(widget):
    """A label showing a number is a value that the program writes, named by the label to its
    left."""
    return (kind_of(widget) == 'label'
            and re.fullmatch('[0-9]+', widget.text or '') is not None)


class Page:
    def __init__(self, form, children, tabstops):
        self.form = form
        self.children = children
        self.by_name = {w.name: w for w in children}
        self.tabstops = tabstops
        self.css = []
        self.descriptions = []
        for name in tabstops:
            if name not in self.by_name:
                raise ResourceError(f'tab stop {name} is no component')

    def check_settings(self, widget):
        handled = {'geometry', 'font', 'fontPixelSize', 'palette', 'text', 'accessibleName',
                   'accessibleDescription', 'toolTip', 'toolTipDuration', 'readOnly', 'buddy',
                   'currentText', 'itemHeight', 'frameShape', 'frameShadow', 'rowCount',
                   'horizontalHeaderMinimumSectionSize', 'horizontalHeaderDefaultSectionSize',
                   'verticalHeaderMinimumSectionSize', 'verticalHeaderDefaultSectionSize'}
        for key, value in widget.settings.items():
            if isinstance(value, windowresource.Unread):
                raise ResourceError(f'{widget.name}: {key} is a {value.kind}, which the page '
                                    'cannot show')
            if key in handled:
                continue
            if MET_BY_THE_PAGE.get(key) != value:
                raise ResourceError(f'{widget.name}: the page has no {key} = {value}')

    def place(self, widget, box_id, z_index, sized=True, label=False):
        g = widget.geometry
        # The small-screen arrangement places each component in the grid area of its name.
        rules = [f'left:{length(g.x)}', f'top:{length(g.y)}', f'z-index:{z_index}',
                 f'grid-area:{widget.name}']
        if label:
            # A label sizes itself to its caption, from its stored height on; the room it has
            # reaches the form's right edge, where a wider fallback font is shrunk to fit.
            rules += [f'height:{length(g.height)}', f'line-height:{length(g.height)}']
        elif sized:
            rules += [f'width:{length(g.width)}', f'height:{length(g.height)}']
        rules += font_css(widget) + colour_css(widget)
        self.css.append(f'#{box_id}{{{";".join(rules)}}}')

    def described(self, widget):
        """aria-describedby for the component's accessible description, if it has one."""
        description = widget.accessible_description
        if not description:
            return ''
        ident = widget.name + '-description'
        self.descriptions.append(f'<span id="{ident}"{lang_of(description)}>{escape(description)}'
                                 '</span>')
        return attr('aria-describedby', ident)

    def tip(self, widget):
        tip = widget.tool_tip
        if not tip:
            return ''
        duration = widget.tool_tip_duration
        result = attr('data-tip', tip) + attr('data-tip-ms', -1 if duration is None else duration)
        if is_russian(tip):
            result += attr('data-tip-lang', 'ru')
        return result

    def named(self, widget):
        name = widget.accessible_name
        return attr('aria-label', name) + lang_of(name) if name else ''

    def element(self, widget, z_index):
        kind = kind_of(widget)
        name = widget.name
        if kind == 'button':
            self.place(widget, name, z_index)
            number = is_number_button(widget)
            caption = '' if number else escape(widget.text or '')
            classes = 'c number' if number else 'c'
            return (f'<button type="button" id="{name}" class="{classes}" data-fit'
                    f'{self.named(widget)}{self.described(widget)}{self.tip(widget)}>'
                    f'{caption}</button>')
        if kind == 'edit':
            self.place(widget, name, z_index)
            readonly = ' readonly' if widget.read_only else ''
            return (f'<input type="text" id="{name}" class="c sunken"{readonly}'
                    f' value="{escape(widget.text or "")}" autocomplete="off"'
                    f' spellcheck="false"{self.named(widget)}{self.described(widget)}'
                    f'{self.tip(widget)}>')
        if kind == 'checkbox':
            box = name + '-box'
            self.place(widget, box, z_index)
            return (f'<label id="{box}" class="c check"{self.tip(widget)}>'
                    f'<input type="checkbox" id="{name}"{self.named(widget)}'
                    f'{self.described(widget)}><span>{escape(widget.text or "")}</span>'
                    '</label>')
        if kind == 'label':
            return self.label(widget, z_index)
        if kind == 'combobox':
            return self.combobox(widget, z_index)
        if kind == 'grid':
            return self.grid(widget, z_index)
        raise ResourceError(f'{name}: unknown kind {kind}')

    def label(self, widget, z_index):
        name = widget.name
        self.place(widget, name, z_index, label=True)
        room = self.form.geometry.width - widget.geometry.x
        # Never a <label>: a click on one would focus its component (and open a phone's
        # keyboard), and labels take no focus. The component it names is labelled by its id.
        return (f'<span id="{name}" class="c label" data-fit data-room="{room}"'
                f'{self.described(widget)}{self.tip(widget)}>{escape(widget.text or "")}'
                f'</span>')

    def combobox(self, widget, z_index):
        name = widget.name
        box = name + '-box'
        self.place(widget, box, z_index)
        item_height = widget.get('itemHeight')
        if item_height:
            self.css.append(f'#{name}-list [role=option]{{height:{length(item_height)};'
                            f'line-height:{length(item_height)}}}')
        labels = [w.name for w in self.children if w.buddy == name]
        labelled = attr('aria-labelledby', ' '.join(labels)) if labels else self.named(widget)
        options = ''.join(
            f'<li role="option" id="{name}-option-{i}" aria-selected="false">{escape(item)}</li>'
            for i, item in enumerate(widget.items))
        return (f'<div id="{box}" class="c combo sunken"{self.tip(widget)}>'
                f'<input type="text" id="{name}" role="combobox" aria-autocomplete="inline"'
                f' aria-expanded="false" aria-controls="{name}-list" autocomplete="off"'
                f' spellcheck="false" value="{escape(widget.current_text or "")}"'
                f'{labelled}{self.described(widget)}>'
                f'<button type="button" class="drop" tabindex="-1"{labelled}'
                f' aria-controls="{name}-list" aria-expanded="false"></button>'
                f'<ul id="{name}-list" role="listbox"{labelled} hidden>{options}</ul></div>')

    def grid(self, widget, z_index):
        name = widget.name
        self.place(widget, name, z_index)
        g = widget.geometry
        sunken = (widget.get('frameShape'), widget.get('frameShadow')) == (
            'QFrame::WinPanel', 'QFrame::Sunken')
        if widget.get('frameShape') and not sunken:
            raise ResourceError(f'{name}: the page draws only a sunken WinPanel frame')
        # A sunken WinPanel is two edges of one pixel each.
        frame = 2 if sunken else 0
        col_width = widget.get('horizontalHeaderDefaultSectionSize')
        row_height = widget.get('verticalHeaderDefaultSectionSize')
        rows = widget.get('rowCount', 1)
        if not all(isinstance(n, int) and n > 0 for n in (col_width, row_height, rows)):
            raise ResourceError(f'{name}: the table needs its section sizes and row count')
        # The table shows all its columns at once, so its width gives their number.
        inner = g.width - 2 * frame
        if inner % col_width or (g.height - 2 * frame) != rows * row_height:
            raise ResourceError(f'{name}: the cells do not fill the table exactly')
        cols = inner // col_width
        # Each section holds its one-pixel grid line on the right and at the bottom.
        self.css.append(f'#{name} [role=gridcell]{{width:{length(col_width)};'
                        f'height:{length(row_height)}}}')
        cells = ''.join(
            '<div role="row">' + ''.join(
                f'<div role="gridcell" tabindex="-1" aria-selected="false" data-col="{c}"'
                f' data-row="{r}"></div>' for c in range(cols)) + '</div>'
            for r in range(rows))
        frame_class = ' sunken2' if sunken else ''
        return (f'<div id="{name}" class="c grid{frame_class}" role="grid" aria-readonly="true"'
                f' aria-multiselectable="true" aria-rowcount="{rows}" aria-colcount="{cols}"'
                f'{self.named(widget)}{self.described(widget)}{self.tip(widget)}>{cells}</div>')

    def order(self):
        """The components in the page's order: the tab order, each label before the component
        it names (its buddy), or else before the tab stop nearest below it; a value label goes
        with the label to its left."""
        placed_before = {name: [] for name in self.tabstops}
        loose = [w for w in self.children if w.name not in self.tabstops]
        for widget in loose:
            if kind_of(widget) != 'label':
                raise ResourceError(f'{widget.name}: not in the tab order')
            if is_value_label(widget):
                continue
            target = widget.buddy
            if not target:
                top = widget.geometry.y
                below = [self.by_name[n] for n in self.tabstops
                         if self.by_name[n].geometry.y >= top]
                if not below:
                    raise ResourceError(f'{widget.name}: no component below it')
                target = min(below, key=lambda w: (w.geometry.y, w.geometry.x)).name
            placed_before[target].append(widget)
        for names in placed_before.values():
            names.sort(key=lambda w: (w.geometry.y, w.geometry.x))
        return placed_before

    def value_label_of(self, widget):
        """The value label to the right of a label on the same line, if any."""
        g = widget.geometry
        for other in self.children:
            o = other.geometry
            if (is_value_label(other) and o.x >= g.x + g.width
                    and o.y < g.y + g.height and g.y < o.y + o.height):
                return other
        return None

    def body(self):
        z_index = {w.name: i + 1 for i, w in enumerate(self.children)}
        parts = []
        before = self.order()
        for name in self.tabstops:
            for label in before[name]:
                value = self.value_label_of(label)
                if value:
                    # Read together when the value changes: "Factor: 5".
                    parts.append('<div class="live" aria-live="polite" aria-atomic="true">'
                                 + self.element(label, z_index[label.name])
                                 + self.element(value, z_index[value.name]) + '</div>')
                else:
                    parts.append(self.element(label, z_index[label.name]))
            parts.append(self.element(self.by_name[name], z_index[name]))
        return '\n'.join(parts)


def make_page(ui_path, program):
    form, children, tabstops = read_resource(ui_path)
    page = Page(form, children, tabstops)
    for widget in children:
        page.check_settings(widget)
    components = page.body()
    g = form.geometry
    title = form.title or ''
    form_rules = [f'--w:{g.width}', f'--h:{g.height}'] + font_css(form)
    css = (HERE / 'form.css').read_text(encoding='utf-8')
    # The style sheet's own comments stay in the source.
    css = re.sub(r'/\*.*?\*/\s*', '', css, flags=re.S)
    # Each small-screen arrangement places every component, and names no other.
    names = {w.name for w in children}
    templates = small_screen_areas(css)
    if not templates:
        raise ResourceError('form.css has no small-screen arrangement')
    for areas in templates:
        if areas != names:
            raise ResourceError('the small-screen arrangement lacks '
                                f'{sorted(names - areas) or "nothing"} and names '
                                f'{sorted(areas - names) or "nothing"} that the window lacks')
    css = css.replace(SMALL_SCREEN, small_screen_query(form, children))
    css = f':root{{{";".join(form_rules[:2])}}}\n#TForm1{{{";".join(form_rules[2:])}}}\n' + css
    css += '\n'.join(page.css) + '\n'
    values = {
        'PROGRAM': escape(program),
        'TITLE': escape(title),
        'TITLE_LANG': lang_of(title),
        'FORM_NAME': escape(form.name),
        'FORM_DESCRIPTION': escape(form.accessible_description or ''),
        'TIMER_INTERVAL': escape(form.get('Timer1Interval', '')),
        'STYLE': css,
        'COMPONENTS': components,
        'DESCRIPTIONS': ''.join(page.descriptions),
    }
    page_text = (HERE / 'page.html').read_text(encoding='utf-8')
    # The policy is filled in last, from the page's own inline styles.
    values['POLICY'] = '@POLICY@'
    page_text = fill(page_text, values)
    return page_text.replace('@POLICY@', escape(policy(page_text)), 1)


def policy(page_text):
    """The page's content security policy: only the site's own files; scripts from them alone,
    no inline script and no eval, WebAssembly allowed; the page's inline styles by their hashes,
    so that no other style can be slipped in."""
    styles = re.findall(r'<style>(.*?)</style>', page_text, flags=re.S)
    hashes = ' '.join(
        "'sha256-" + base64.b64encode(hashlib.sha256(style.encode('utf-8')).digest()).decode()
        + "'" for style in styles)
    return (f"default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src {hashes}; "
            "object-src 'none'; base-uri 'none'; form-action 'none'")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--ui', required=True, type=Path, help='the window resource')
    parser.add_argument('--program', required=True, help="the program's name: NAME.js")
    parser.add_argument('--out', required=True, type=Path, help='the page to write')
    args = parser.parse_args()
    try:
        page = make_page(args.ui, args.program)
    except ResourceError as error:
        sys.exit(f'make_page.py: {args.ui}: {error}')
    args.out.write_text(page, encoding='utf-8')


if __name__ == '__main__':
    main()
