#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Writes the text floor's texts (bench/textwindow.cpp) from the game window's resource: every
caption that the window shows, with its component's name, place and font, the table's place, font
and cell size, the range that the first numbers are dealt from, and the window's title and size,
as a C++ header.

    PYTHONPATH=src/window bench/floortext.py --ui src/window/Unit1.ui --out floortext.h

The build runs it with that import path. A component without a font of its own takes the
window's, as a Qt widget does; an editable combo box shows its current text.
Standard library only.
"""
import argparse

from windowresource import RESOURCE, ResourceError, read

# Base classes whose caption stands centred in the component.
CENTRED = {'QPushButton'}
# The class whose cells the floor fills from the rules, since the resource holds none.
TABLE = 'QTableWidget'


def cxx_string(text):
    """A char16_t literal, every character outside printable ASCII escaped."""
    out = []
    for char in text:
        if char in '"\\':
            out.append('\\' + char)
        elif ' ' <= char <= '~':
            out.append(char)
        elif ord(char) <= 0xFFFF:
            out.append(f'\\u{ord(char):04X}')
        else:
            out.append(f'\\U{ord(char):08X}')
    return 'u"' + ''.join(out) + '"'


def font_of(component, window):
    """(family, bold, pixel size): the component's own, else the window's."""
    own = component.font
    family = own.family if own and own.family is not None else window.font.family
    bold = own.bold if own and own.bold is not None else bool(window.font.bold)
    pixels = component.font_pixel_size or window.font_pixel_size
    if family is None or pixels is None:
        raise ResourceError(f'{component.name}: no font family or pixel size, nor the window\'s')
    return family, bold, pixels


def place_and_font(component, window):
    x, y, width, height = component.geometry
    family, bold, pixels = font_of(component, window)
    fields = [x, y, width, height, cxx_string(family), str(bold).lower(), pixels]
    return '{ ' + ', '.join(map(str, fields)) + ' }'


def header(window):
    texts = []
    tables = []
    for component in window.components:
        if component.base_class == TABLE:
            cell_width = component.get('horizontalHeaderDefaultSectionSize')
            if cell_width is None:
                raise ResourceError(f'{component.name}: no cell width')
            tables.append(f'    {place_and_font(component, window)}, {cell_width},')
            continue
        text = component.text if component.text is not None else component.current_text
        if not text:
            continue
        centred = str(component.base_class in CENTRED).lower()
        fields = [cxx_string(component.name), place_and_font(component, window), centred,
                  cxx_string(text)]
        texts.append('    { ' + ', '.join(fields) + ' },')
    if len(tables) != 1:
        raise ResourceError(f'{len(tables)} tables, not one')
    range_text = window.of_class('QComboBox').current_text
    if range_text is None:
        raise ResourceError('no range to deal from')
    return f'''// Written by bench/floortext.py from the game window's resource. Do not edit.
#pragma once

namespace floortext {{

inline constexpr char16_t title[] = {cxx_string(window.title)};
inline constexpr int width = {window.geometry.width};
inline constexpr int height = {window.geometry.height};
inline constexpr char16_t rangeText[] = {cxx_string(range_text)};

struct Place
{{
    int x, y, width, height;
    const char16_t *family;
    bool bold;
    int pixelSize;
}};

struct Text
{{
    const char16_t *name;
    Place place;
    bool centred;
    const char16_t *text;
}};

inline constexpr Text texts[] = {{
{chr(10).join(texts)}
}};

struct Table
{{
    Place place;
    int cellWidth;
}};

inline constexpr Table table = {{
{tables[0]}
}};

}} // namespace floortext
'''


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--ui', default=RESOURCE, help='the resource (default: %(default)s)')
    parser.add_argument('--out', required=True, help='the header to write')
    args = parser.parse_args()
    try:
        text = header(read(args.ui))
    except ResourceError as error:
        raise SystemExit(f'floortext.py: {args.ui}: {error}')
    with open(args.out, 'w', encoding='utf-8') as out:
        out.write(text)


if __name__ == '__main__':
    main()
