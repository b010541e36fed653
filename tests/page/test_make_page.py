#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""The web page written from the window resource keeps what the resource says.

    PYTHONPATH=src/window:src/page python3 tests/page/test_make_page.py
"""
import base64
import hashlib
import html.parser
import re
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from unittest import mock
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
UI = SOURCE / 'src' / 'window' / 'Unit1.ui'
# The generator is imported from the source tree, which a test must leave as it found it.
sys.dont_write_bytecode = True
import make_page  # noqa: E402
import pagetemplate  # noqa: E402


class Elements(html.parser.HTMLParser):
    """Every start tag with its attributes, in document order, and each id's text."""

    def __init__(self):
        super().__init__()
        self.tags = []
        self.texts = {}
        self.open_ids = []

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        self.tags.append((tag, attributes))
        if tag not in ('input', 'meta', 'link', 'br'):
            self.open_ids.append(attributes.get('id'))

    def handle_endtag(self, tag):
        if tag not in ('input', 'meta', 'link', 'br') and self.open_ids:
            self.open_ids.pop()

    def handle_data(self, data):
        for ident in self.open_ids:
            if ident:
                self.texts[ident] = self.texts.get(ident, '') + data

    def by_id(self, ident):
        return next(a for t, a in self.tags if a.get('id') == ident)


def page_of(ui_text):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / 'Unit1.ui'
        path.write_text(ui_text, encoding='utf-8')
        return make_page.make_page(path, 'zornita')


def parsed(page):
    elements = Elements()
    elements.feed(page)
    return elements


def css_rule(page, selector):
    found = re.search(re.escape(selector) + r'\{([^}]*)\}', page)
    return dict(part.split(':', 1) for part in found.group(1).split(';')) if found else {}


class ResourcePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ui_text = UI.read_text(encoding='utf-8')
        cls.ui = ElementTree.fromstring(cls.ui_text)
        cls.page = page_of(cls.ui_text)
        cls.elements = parsed(cls.page)

    def widgets(self):
        return self.ui.find('widget').findall('widget')

    def test_tab_stops_come_in_the_resource_tab_order(self):
        tags = self.elements.tags
        end = next(i for i, (t, a) in enumerate(tags) if t == 'dialog')
        # The grid is one stop: its current cell, which the page picks at run time.
        focusable = [a['id'] for t, a in tags[:end]
                     if (t in ('button', 'input') and a.get('tabindex') != '-1')
                     or a.get('role') == 'grid']
        self.assertEqual(focusable, [t.text for t in self.ui.findall('tabstops/tabstop')])
        self.assertFalse([a for t, a in self.elements.tags if int(a.get('tabindex', 0)) > 0])

    def test_every_component_sits_where_the_resource_puts_it(self):
        for widget in self.widgets():
            name = widget.get('name')
            with self.subTest(name):
                rect = widget.find("property[@name='geometry']/rect")
                rule = css_rule(self.page, '#' + name) or css_rule(self.page, f'#{name}-box')
                self.assertEqual(rule['left'], f'calc({rect.find("x").text}*var(--u))')
                self.assertEqual(rule['top'], f'calc({rect.find("y").text}*var(--u))')
                if widget.get('class') != 'QLabel':
                    self.assertEqual(rule['width'], f'calc({rect.find("width").text}*var(--u))')

    def test_texts_and_names_come_from_the_resource(self):
        cases = [
            # (component, where the page shows it, the resource's property)
            ('Button5', 'text', 'text'),
            ('Button8', 'text', 'text'),
            ('Label1', 'text', 'text'),
            ('Label4', 'text', 'text'),
            ('CheckBox1-box', 'text', 'text'),
            ('Edit1', 'value', 'text'),
            ('Edit2', 'value', 'text'),
            ('ComboBox1', 'value', 'currentText'),
            ('Edit1', 'aria-label', 'accessibleName'),
            ('Edit2', 'aria-label', 'accessibleName'),
            ('StringGrid1', 'aria-label', 'accessibleName'),
            ('Button6', 'data-tip', 'toolTip'),
            ('StringGrid1', 'data-tip-ms', 'toolTipDuration'),
        ]
        for ident, where, prop in cases:
            with self.subTest(ident=ident, prop=prop):
                widget = self.ui.find(f".//widget[@name='{ident.removesuffix('-box')}']")
                expected = widget.find(f"property[@name='{prop}']/*").text
                shown = (self.elements.texts.get(ident, '') if where == 'text'
                         else self.elements.by_id(ident).get(where))
                self.assertEqual(shown, expected)

    def test_number_buttons_are_blank_until_the_deal(self):
        for name in ('Button1', 'Button2', 'Button3', 'Button4'):
            with self.subTest(name):
                self.assertEqual(self.elements.texts.get(name, ''), '')

    def test_russian_tool_tips_and_title_are_marked(self):
        cases = [('Button5', 'ru'), ('Label1', 'ru'), ('Edit1', None), ('StringGrid1', None)]
        for name, lang in cases:
            with self.subTest(name):
                self.assertEqual(self.elements.by_id(name).get('data-tip-lang'), lang)
        self.assertIn('<title lang="ru">', self.page)

    def test_components_without_a_tool_tip_get_none(self):
        for name in ('ComboBox1-box', 'Label3', 'Label4', 'Button1'):
            with self.subTest(name):
                self.assertNotIn('data-tip', self.elements.by_id(name))

    def test_the_combo_box_lists_the_resource_entries_in_order(self):
        entries = [i.find('property/string').text
                   for i in self.ui.findall(".//widget[@name='ComboBox1']/item")]
        options = [self.elements.texts[a['id']] for t, a in self.elements.tags
                   if a.get('role') == 'option']
        self.assertEqual(options, entries)
        self.assertEqual(self.elements.by_id('ComboBox1').get('aria-labelledby'), 'Label1')

    def test_the_factor_table_has_one_row_of_twenty_cells(self):
        cells = [a for t, a in self.elements.tags if a.get('role') == 'gridcell']
        rows = [a for t, a in self.elements.tags if a.get('role') == 'row']
        self.assertEqual((len(rows), len(cells)), (1, 20))

    def test_labels_are_no_html_labels(self):
        # A <label for> would focus its component at a click; labels take no focus.
        labels = [a for t, a in self.elements.tags if t == 'label' and 'for' in a]
        self.assertEqual(labels, [])
        self.assertEqual(self.elements.texts['Label1'], 'Up to:')

    def test_the_policy_allows_the_pages_own_styles_and_no_inline_script(self):
        meta = [a for t, a in self.elements.tags
                if t == 'meta' and a.get('http-equiv') == 'Content-Security-Policy']
        self.assertEqual(len(meta), 1)
        policy = {words[0]: words[1:] for words in
                  (part.split() for part in meta[0]['content'].split(';')) if words}
        self.assertEqual(policy['default-src'], ["'self'"])
        self.assertEqual(policy['script-src'], ["'self'", "'wasm-unsafe-eval'"])
        styles = re.findall(r'<style>(.*?)</style>', self.page, flags=re.S)
        hashes = ["'sha256-" + base64.b64encode(hashlib.sha256(style.encode()).digest()).decode()
                  + "'" for style in styles]
        self.assertEqual(policy['style-src'], hashes)
        words = meta[0]['content'].split()
        self.assertNotIn("'unsafe-inline'", words)
        self.assertNotIn("'unsafe-eval'", words)
        self.assertFalse(re.search(r'<script(?![^>]*\bsrc=)[^>]*>', self.page),
                         'an inline script')
        # Before anything that it governs.
        self.assertLess(self.page.index('http-equiv'), self.page.index('<style>'))

    def test_each_component_has_the_grid_area_of_its_name(self):
        for widget in self.widgets():
            name = widget.get('name')
            with self.subTest(name):
                rule = css_rule(self.page, '#' + name) or css_rule(self.page, f'#{name}-box')
                self.assertEqual(rule['grid-area'], name)

    def test_the_small_screen_sizes_come_from_the_resource(self):
        # The desktop arrangement stays while its smallest caption is 9 px and the red factor
        # (Label3, 29 px, not bold) is large text, 24 px: at a scale of 0.828 and up.
        label3_font = ('<number>29</number>', '<number>40</number>')
        cases = [
            ('the resource as it is', [], '(max-width: 714.98px), (max-height: 480.98px)'),
            # Then the 11 px captions decide: 9 / 11 rounds up to 0.819.
            ('a larger factor', [label3_font], '(max-width: 706.98px), (max-height: 475.98px)'),
            ('a wider window', [('<width>862</width>', '<width>1000</width>')],
             '(max-width: 828.98px), (max-height: 480.98px)'),
        ]
        for name, changes, query in cases:
            with self.subTest(name):
                ui_text = self.ui_text
                for old, new in changes:
                    self.assertIn(old, ui_text)
                    ui_text = ui_text.replace(old, new, 1)
                if changes == [label3_font]:
                    # Label3's is the first font of 29 px in the resource.
                    self.assertLess(ui_text.index('<number>40</number>'),
                                    ui_text.index('name="Label4"'))
                self.assertIn(f'@media {query} {{', page_of(ui_text))

    def test_the_timer_interval_comes_from_the_form(self):
        self.assertEqual(self.elements.by_id('TForm1').get('data-timer1-interval'), '400')


class ResourceFaults(unittest.TestCase):
    """A resource the page cannot show stops the build instead of losing a setting."""

    def test_faults_are_reported(self):
        original = UI.read_text(encoding='utf-8')
        cases = [
            ('an unknown setting',
             '<property name="readOnly">',
             '<property name="maxLength"><number>3</number></property><property name="readOnly">'),
            ('a table whose cells do not fill it',
             '<rect><x>19</x><y>463</y><width>824</width>',
             '<rect><x>19</x><y>463</y><width>830</width>'),
            ('a tab stop that is no component',
             '<tabstop>Button9</tabstop>', '<tabstop>Button9</tabstop><tabstop>Nothing</tabstop>'),
            ('a component out of the tab order',
             '<tabstop>Button9</tabstop>', ''),
        ]
        for name, old, new in cases:
            with self.subTest(name):
                self.assertIn(old, original)
                with self.assertRaises(make_page.ResourceError):
                    page_of(original.replace(old, new, 1))

    def test_a_component_without_a_small_screen_place_is_reported(self):
        original = UI.read_text(encoding='utf-8')
        renamed = original.replace('"Button9"', '"Button10"').replace(
            '<tabstop>Button9</tabstop>', '<tabstop>Button10</tabstop>')
        with self.assertRaisesRegex(make_page.ResourceError, 'Button10'):
            page_of(renamed)


class Faults(unittest.TestCase):
    """A fault of the resource is reported as the resource's; a fault of the generator is not."""

    def run_main(self, ui):
        with tempfile.TemporaryDirectory() as folder, mock.patch.object(sys, 'argv', [
                'make_page.py', '--ui', str(ui), '--program', 'zornita',
                '--out', str(Path(folder) / 'zornita.html')]):
            make_page.main()

    def test_a_resource_fault_names_the_resource(self):
        with tempfile.TemporaryDirectory() as folder:
            ui = Path(folder) / 'Unit1.ui'
            ui.write_text(UI.read_text(encoding='utf-8').replace('<tabstop>Button9</tabstop>', ''),
                          encoding='utf-8')
            with self.assertRaises(SystemExit) as stop:
                self.run_main(ui)
        self.assertRegex(str(stop.exception.code), f'^make_page.py: {re.escape(str(ui))}: ')

    def test_a_generator_fault_is_not_reported_as_the_resources(self):
        for fault in (KeyError('TITLE'), AttributeError('text'), ValueError('x'),
                      pagetemplate.TemplateError('no value for @TITLE@')):
            with self.subTest(type(fault).__name__), \
                    mock.patch.object(make_page, 'make_page', side_effect=fault), \
                    self.assertRaises(type(fault)):
                self.run_main(UI)


class Templates(unittest.TestCase):
    """The one filler and escaper of the page and the site."""

    def test_each_placeholder_takes_its_value_once(self):
        self.assertEqual(pagetemplate.fill('<@A@|@B@|@A@>', {'A': '@B@', 'B': 'b', 'C': 'c'}),
                         '<@B@|b|@B@>')

    def test_a_placeholder_without_a_value_is_the_fillers_fault(self):
        with self.assertRaisesRegex(pagetemplate.TemplateError, '@TITLE@'):
            pagetemplate.fill('<title>@TITLE@</title>', {'PROGRAM': 'zornita'})

    def test_the_escaped_text_shows_as_it_is_in_text_and_in_attributes(self):
        text = 'a<b>&"c\'d'
        elements = parsed(f'<p id="p" title="{pagetemplate.escape(text)}">'
                          f'{pagetemplate.escape(text)}</p>')
        self.assertEqual(elements.by_id('p')['title'], text)
        self.assertEqual(elements.texts['p'], text)


if __name__ == '__main__':
    unittest.main()
