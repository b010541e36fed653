#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""The main window's resource (Unit1.ui, beside this file), read once into typed values: the one
reader that the page's generator, the site, the checks and the tools share.

    from windowresource import read
    window = read()                   # or read(path) for another copy of the resource
    window.title, window.geometry.width, window['Button1'].geometry.center, window.tab_order

Each component has its object name, its Qt class and the Qt class it is built on, its geometry,
its texts (caption, accessible name and description, tool tip), its list entries, its font and
every other setting of the resource in `settings`, typed: str for strings, enums and sets, int,
bool, Rect, Font, and a palette as {group: {role: Colour}}. A value of a kind not read here stays
an Unread, so that a strict user can refuse it rather than lose it.

For shell scripts:

    windowresource.py [--ui FILE] title          the window's title
    windowresource.py [--ui FILE] size           its client area, WIDTHxHEIGHT
    windowresource.py [--ui FILE] geometry NAME  a component's X Y WIDTH HEIGHT
    windowresource.py [--ui FILE] text NAME      a component's caption
    windowresource.py [--ui FILE] tab-order      the tab stops, one a line

Standard library only.
"""
import argparse
import functools
import sys
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, field
from pathlib import Path

RESOURCE = Path(__file__).resolve().with_name('Unit1.ui')


class ResourceError(Exception):
    pass


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    @property
    def center(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def __iter__(self):
        return iter((self.x, self.y, self.width, self.height))


@dataclass(frozen=True)
class Font:
    family: str = None
    bold: bool = None


@dataclass(frozen=True)
class Colour:
    red: int
    green: int
    blue: int
    alpha: int = 255


@dataclass(frozen=True)
class Unread:
    """A value of a kind this reader does not type (a size, a pixmap ...)."""
    kind: str

    def __str__(self):
        return f'<{self.kind}>'


def _value(element):
    """The typed value of a property's or attribute's child element."""
    tag = element.tag
    if tag in ('string', 'cstring', 'enum', 'set'):
        return element.text or ''
    if tag == 'number':
        return int(element.text)
    if tag == 'bool':
        return element.text == 'true'
    if tag == 'rect':
        return Rect(*(int(element.findtext(k)) for k in ('x', 'y', 'width', 'height')))
    if tag == 'font':
        bold = element.findtext('bold')
        return Font(element.findtext('family'), None if bold is None else bold == 'true')
    if tag == 'palette':
        palette = {}
        for group in element:
            roles = palette.setdefault(group.tag, {})
            for role in group.findall('colorrole'):
                colour = role.find('brush/color')
                roles[role.get('role')] = Colour(
                    *(int(colour.findtext(c)) for c in ('red', 'green', 'blue')),
                    int(colour.get('alpha', '255')))
        return palette
    return Unread(tag)


@dataclass
class Widget:
    """The window or one of its components."""
    name: str
    qt_class: str
    # The Qt class that a custom class of the resource extends, else the class itself.
    base_class: str
    settings: dict = field(default_factory=dict)
    items: list = field(default_factory=list)

    def get(self, setting, default=None):
        return self.settings.get(setting, default)

    geometry = property(lambda self: self.get('geometry'))
    text = property(lambda self: self.get('text'))
    accessible_name = property(lambda self: self.get('accessibleName'))
    accessible_description = property(lambda self: self.get('accessibleDescription'))
    tool_tip = property(lambda self: self.get('toolTip'))
    tool_tip_duration = property(lambda self: self.get('toolTipDuration'))
    font = property(lambda self: self.get('font'))
    # Fonts are sized in pixels, as on the original form, by a property of the window's own.
    font_pixel_size = property(lambda self: self.get('fontPixelSize'))
    palette = property(lambda self: self.get('palette', {}))
    buddy = property(lambda self: self.get('buddy'))
    read_only = property(lambda self: self.get('readOnly', False))
    current_text = property(lambda self: self.get('currentText'))


def _widget(element, bases):
    qt_class = element.get('class')
    widget = Widget(element.get('name'), qt_class, bases.get(qt_class, qt_class))
    for setting in element.findall('property') + element.findall('attribute'):
        if len(setting) != 1:
            raise ResourceError(f'{widget.name}: {setting.get("name")} holds no one value')
        widget.settings[setting.get('name')] = _value(setting[0])
    for item in element.findall('item'):
        widget.items.append(item.findtext('property/string') or '')
    return widget


class Window(Widget):
    """The main window, with its components in the resource's order and its tab order."""

    def __init__(self, form, components, tab_order):
        super().__init__(form.name, form.qt_class, form.base_class, form.settings, form.items)
        self.components = components
        self.by_name = {c.name: c for c in components}
        self.tab_order = tab_order

    title = property(lambda self: self.get('windowTitle'))

    def __getitem__(self, name):
        try:
            return self.by_name[name]
        except KeyError:
            raise ResourceError(f'no component {name}') from None

    def of_class(self, base_class):
        """The one component built on this Qt class."""
        found = [c for c in self.components if c.base_class == base_class]
        if len(found) != 1:
            raise ResourceError(f'{len(found)} components of class {base_class}, not one')
        return found[0]

    def captioned(self, text):
        """The one component with this caption."""
        found = [c for c in self.components if c.text == text]
        if len(found) != 1:
            raise ResourceError(f'{len(found)} components captioned {text!r}, not one')
        return found[0]


def parse(path):
    """The resource at path, read afresh."""
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        raise ResourceError(str(error)) from None
    bases = {c.findtext('class'): c.findtext('extends')
             for c in root.findall('customwidgets/customwidget')}
    form = root.find('widget')
    if form is None:
        raise ResourceError('no window')
    components = [_widget(w, bases) for w in form.findall('widget')]
    window = Window(_widget(form, bases), components,
                    [t.text for t in root.findall('tabstops/tabstop')])
    if window.geometry is None or any(c.geometry is None for c in components):
        raise ResourceError('a widget without geometry')
    return window


@functools.lru_cache(maxsize=None)
def _read(path):
    return parse(path)


def read(path=RESOURCE):
    """The resource at path (the one beside this file unless told), read once."""
    return _read(Path(path).resolve())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--ui', type=Path, default=RESOURCE,
                        help='the resource (default: %(default)s)')
    parser.add_argument('what', choices=('title', 'size', 'geometry', 'text', 'tab-order'))
    parser.add_argument('name', nargs='?', help='a component, for geometry and text')
    args = parser.parse_args()
    # The title is Cyrillic, whatever the caller's locale.
    sys.stdout.reconfigure(encoding='utf-8')
    if (args.name is None) != (args.what not in ('geometry', 'text')):
        parser.error(f'{args.what} takes {"a component" if args.name is None else "no name"}')
    try:
        window = read(args.ui)
        if args.what == 'title':
            print(window.title)
        elif args.what == 'size':
            print(f'{window.geometry.width}x{window.geometry.height}')
        elif args.what == 'geometry':
            print(*window[args.name].geometry)
        elif args.what == 'text':
            print(window[args.name].text or '')
        else:
            print('\n'.join(window.tab_order))
    except ResourceError as error:
        sys.exit(f'windowresource.py: {args.ui}: {error}')


if __name__ == '__main__':
    main()
