#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""The window resource's reader gives each setting as the value it means.

    PYTHONPATH=src/window python3 tests/window/test_windowresource.py
"""
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
READER = SOURCE / 'src' / 'window' / 'windowresource.py'
# The reader is imported from the source tree, which a test must leave as it found it.
sys.dont_write_bytecode = True
import windowresource  # noqa: E402
from windowresource import Colour, Font, Rect, Unread  # noqa: E402

UI = '''<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>200</height></rect></property>
  <property name="windowTitle"><string notr="true">Окно</string></property>
  <property name="Interval" stdset="0"><number>400</number></property>
  <widget class="Big" name="Go">
   <property name="geometry"><rect><x>10</x><y>20</y><width>101</width><height>51</height></rect></property>
   <property name="text"><string>Go</string></property>
   <property name="font"><font><family>Tahoma</family><bold>false</bold></font></property>
   <property name="autoDefault"><bool>false</bool></property>
   <property name="flat"><bool>true</bool></property>
   <property name="minimumSize"><size><width>3</width><height>4</height></size></property>
   <property name="palette"><palette><active><colorrole role="ButtonText"><brush brushstyle="SolidPattern">
    <color alpha="128"><red>1</red><green>2</green><blue>3</blue></color></brush></colorrole></active>
    <inactive/><disabled/></palette></property>
  </widget>
  <widget class="QLabel" name="Caption">
   <property name="geometry"><rect><x>5</x><y>100</y><width>40</width><height>20</height></rect></property>
   <property name="buddy"><cstring>List</cstring></property>
   <property name="text"><string></string></property>
  </widget>
  <widget class="QComboBox" name="List">
   <property name="geometry"><rect><x>50</x><y>100</y><width>80</width><height>20</height></rect></property>
   <property name="insertPolicy"><enum>QComboBox::NoInsert</enum></property>
   <item><property name="text"><string>10</string></property></item>
   <item><property name="text"><string/></property></item>
   <attribute name="sectionSize"><number>41</number></attribute>
  </widget>
 </widget>
 <customwidgets><customwidget><class>Big</class><extends>QPushButton</extends></customwidget></customwidgets>
 <tabstops><tabstop>List</tabstop><tabstop>Go</tabstop></tabstops>
</ui>
'''


def written(text):
    folder = tempfile.TemporaryDirectory()
    path = Path(folder.name) / 'Unit1.ui'
    path.write_text(text, encoding='utf-8')
    return folder, path


class Reading(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder, cls.path = written(UI)
        cls.window = windowresource.parse(cls.path)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_settings_are_typed(self):
        w = self.window
        cases = [
            ('the title', w.title, 'Окно'),
            ("the window's geometry", w.geometry, Rect(0, 0, 300, 200)),
            ("a number of the window's own", w.get('Interval'), 400),
            ("a custom class's Qt class", w['Go'].base_class, 'QPushButton'),
            ('a custom class as written', w['Go'].qt_class, 'Big'),
            ('a Qt class', w['List'].base_class, 'QComboBox'),
            ('a geometry', w['Go'].geometry, Rect(10, 20, 101, 51)),
            ('the middle, rounded down', w['Go'].geometry.center, (60, 45)),
            ('a false', w['Go'].get('autoDefault'), False),
            ('a true', w['Go'].get('flat'), True),
            ('a font', w['Go'].font, Font('Tahoma', False)),
            ('a colour', w['Go'].palette['active']['ButtonText'], Colour(1, 2, 3, 128)),
            ('an empty group', w['Go'].palette['inactive'], {}),
            ('a kind not read', w['Go'].get('minimumSize'), Unread('size')),
            ('a cstring', w['Caption'].buddy, 'List'),
            ('an empty caption', w['Caption'].text, ''),
            ('no caption', w['List'].text, None),
            ('an enum', w['List'].get('insertPolicy'), 'QComboBox::NoInsert'),
            ('an attribute', w['List'].get('sectionSize'), 41),
            ('list entries', w['List'].items, ['10', '']),
            ('the components in order', [c.name for c in w.components], ['Go', 'Caption', 'List']),
            ('the tab order', w.tab_order, ['List', 'Go']),
            ('by caption', w.captioned('Go').name, 'Go'),
            ('by class', w.of_class('QComboBox').name, 'List'),
        ]
        for what, got, expected in cases:
            with self.subTest(what):
                self.assertEqual(got, expected)

    def test_what_is_not_there_is_a_fault(self):
        cases = [
            ('no such component', lambda: self.window['Nothing']),
            ('no component captioned so', lambda: self.window.captioned('Stop')),
            ('no component of a class', lambda: self.window.of_class('QLineEdit')),
        ]
        for what, call in cases:
            with self.subTest(what):
                with self.assertRaises(windowresource.ResourceError):
                    call()

    def test_broken_resources_are_faults(self):
        cases = [
            ('a component without geometry', UI.replace(
                '<property name="geometry"><rect><x>5</x><y>100</y><width>40</width>'
                '<height>20</height></rect></property>', '')),
            ('no window', UI.replace('<widget class="QWidget" name="Form">', '<x>').replace(
                ' </widget>\n <customwidgets>', ' </x>\n <customwidgets>')),
            ('not XML', UI[:200]),
        ]
        for what, text in cases:
            with self.subTest(what):
                folder, path = written(text)
                with folder, self.assertRaises(windowresource.ResourceError):
                    windowresource.parse(path)

    def test_read_reads_once_parse_afresh(self):
        self.assertIs(windowresource.read(self.path), windowresource.read(str(self.path)))
        self.assertIsNot(windowresource.parse(self.path), windowresource.parse(self.path))

    def test_the_command_line_prints_in_utf8_whatever_the_locale(self):
        env = dict(os.environ, LANG='C', LC_ALL='C', PYTHONIOENCODING='ascii')
        cases = [
            (['title'], 'Окно\n'),
            (['size'], '300x200\n'),
            (['geometry', 'Go'], '10 20 101 51\n'),
            (['text', 'Go'], 'Go\n'),
            (['tab-order'], 'List\nGo\n'),
        ]
        for arguments, expected in cases:
            with self.subTest(arguments):
                done = subprocess.run([sys.executable, '-B', str(READER), '--ui', str(self.path),
                                       *arguments], env=env, capture_output=True, timeout=60)
                self.assertEqual((done.returncode, done.stdout.decode('utf-8')), (0, expected),
                                 done.stderr)

    def test_the_command_line_fails_on_a_missing_component(self):
        done = subprocess.run([sys.executable, '-B', str(READER), '--ui', str(self.path),
                               'geometry', 'Nothing'], capture_output=True, timeout=60)
        self.assertNotEqual(done.returncode, 0)
        self.assertEqual(done.stdout, b'')


if __name__ == '__main__':
    unittest.main()
