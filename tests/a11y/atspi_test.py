#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Plays a running Zornita from outside its process, through AT-SPI, as a screen reader would.

Usage: atspi_test.py GAME_PID. atspi_test.sh starts the game and the buses that this needs.
"""

import sys
import time
import unittest
import warnings

import pyatspi
from gi.repository import GLib

STARTUP_SECONDS = 60  # a sanitizer build starts slowly
EFFECT_SECONDS = 5  # a press action lands about 100 ms after it is asked for
PICK_AMOUNT = 8  # the pay or cost of a pick while "Up to:" holds 1000

NUMBER_PLACES = ("top left number", "bottom left number", "top right number", "bottom right number")
NAMED_COMPONENTS = [
    # role, name, description
    (pyatspi.ROLE_LABEL, "Up to:", "numbers up to"),
    (pyatspi.ROLE_LABEL, "Factor:", "divisor"),
    (pyatspi.ROLE_LABEL, "You can choose new factor from the table:", ""),
    (pyatspi.ROLE_TEXT, "Money", "money earned so far"),
    (pyatspi.ROLE_PUSH_BUTTON, "Hint",
     "shows the divisibility rule for the current factor for 10 money"),
    (pyatspi.ROLE_CHECK_BOX, "Countdown", "while checked, every tick takes one unit of money"),
    (pyatspi.ROLE_PUSH_BUTTON, "Faster", "shortens the countdown period"),
    (pyatspi.ROLE_PUSH_BUTTON, "Slower", "lengthens the countdown period"),
    (pyatspi.ROLE_TEXT, "Speed", "countdown period in seconds"),
    (pyatspi.ROLE_PUSH_BUTTON, "no multiples",
     "claim that none of the four numbers is a multiple of the factor"),
    (pyatspi.ROLE_TABLE, "Factor table", "choosing a number makes it the factor"),
    (pyatspi.ROLE_PUSH_BUTTON, "prime number", "claim the prime numbers among the four"),
]
FACTORS = [str(factor) for factor in range(2, 21)] + ["25"]
CHANGE_EVENTS = ("object:text-changed", "object:property-change:accessible-name")

game_pid = 0


def pump():
    """Delivers the AT-SPI events that have arrived so far."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(condition, seconds):
    """Polls condition until it gives a true value or the time is up; returns its last value."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def find_one(root, role, **match):
    """The one component below root with this role and these attribute values."""
    found = [item for item in descendants(root) if item.getRole() == role
             and all(getattr(item, key) == value for key, value in match.items())]
    if len(found) != 1:
        raise AssertionError(f"{len(found)} components of role {role} with {match}")
    return found[0]


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def action_names(accessible):
    actions = accessible.queryAction()
    return [actions.getName(i) for i in range(actions.nActions)]


def find_game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != game_pid:
            continue
        for window in app:
            # The window is complete once its last component, "prime number", is there.
            if window is not None and any(child.name == "prime number" for child in window):
                return window
    return None


class GameOverAtSpi(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # pyatspi still calls the interface getters that libatspi has deprecated.
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
        cls.window = wait_for(find_game, STARTUP_SECONDS)
        if cls.window is None:
            raise AssertionError("the game's window did not appear on the accessibility bus")
        # Read before any test presses a number.
        cls.first_money = text_of(find_one(cls.window, pyatspi.ROLE_TEXT, name="Money"))
        factor = find_one(cls.window, pyatspi.ROLE_LABEL, description="current factor")
        cls.first_factor = factor.name

    def one(self, role, **match):
        return find_one(self.window, role, **match)

    def number_buttons(self):
        return {place: self.one(pyatspi.ROLE_PUSH_BUTTON, description=place)
                for place in NUMBER_PLACES}

    def money(self):
        return int(text_of(self.one(pyatspi.ROLE_TEXT, name="Money")))

    def test_window_is_named_by_its_title_and_described(self):
        self.assertEqual(self.window.getRole(), pyatspi.ROLE_FRAME)
        self.assertEqual(self.window.name, "Зорнита")
        self.assertEqual(self.window.description,
                         "divisibility drill: pick the numbers that are multiples of the factor")

    def test_every_named_component_has_its_role_name_and_description(self):
        for role, name, description in NAMED_COMPONENTS:
            with self.subTest(name=name):
                self.assertEqual(self.one(role, name=name).description, description)

    def test_the_four_numbers_are_read_as_their_numbers_and_described_by_place(self):
        for place, button in self.number_buttons().items():
            with self.subTest(place=place):
                self.assertTrue(button.name.isdigit(), button.name)
                self.assertGreaterEqual(int(button.name), 1)
                self.assertIn("Press", action_names(button))

    def test_money_and_factor_read_as_they_start(self):
        self.assertEqual(self.first_money, "0")
        self.assertEqual(self.first_factor, "2")

    def test_money_and_speed_are_read_only_texts(self):
        for name in ("Money", "Speed"):
            with self.subTest(name=name):
                states = self.one(pyatspi.ROLE_TEXT, name=name).getState()
                self.assertTrue(states.contains(pyatspi.STATE_READ_ONLY))

    def test_up_to_box_is_labelled_by_its_label_and_reads_its_text(self):
        box = self.one(pyatspi.ROLE_COMBO_BOX, description="largest number dealt")
        self.assertEqual(box.name, "1000")
        labels = [relation.getTarget(i).name for relation in box.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        self.assertEqual(labels, ["Up to:"])

    def test_factor_table_cells_read_as_their_factors(self):
        table = self.one(pyatspi.ROLE_TABLE, name="Factor table")
        cells = [item.name for item in descendants(table)
                 if item.getRole() == pyatspi.ROLE_TABLE_CELL]
        self.assertEqual(cells, FACTORS)
        grid = table.queryTable()
        self.assertEqual((grid.nRows, grid.nColumns), (1, 20))
        self.assertEqual(grid.getAccessibleAt(0, 19).name, "25")

    def test_pressing_a_number_pays_or_costs_and_tells_the_screen_reader(self):
        events = []
        listener = events.append
        pyatspi.Registry.registerEventListener(listener, *CHANGE_EVENTS)
        try:
            buttons = self.number_buttons()
            factor = int(self.one(pyatspi.ROLE_LABEL, description="current factor").name)
            before = {place: button.name for place, button in buttons.items()}
            money = self.money()
            picked = int(before["top left number"])

            top_left = buttons["top left number"]
            top_left.queryAction().doAction(action_names(top_left).index("Press"))
            self.assertTrue(wait_for(lambda: self.money() != money, EFFECT_SECONDS),
                            "the money did not change after the press")
            after = {place: button.name for place, button in buttons.items()}
            if picked % factor == 0:
                self.assertEqual(self.money(), money + PICK_AMOUNT)
                self.assertEqual(after, {**before, "top left number": str(picked // factor)})
            else:
                self.assertEqual(self.money(), money - PICK_AMOUNT)
                for place, name in after.items():
                    self.assertTrue(name.isdigit() and 1 <= int(name) <= 1000, f"{place}: {name}")

            # Each change that a screen reader must hear has come as an event of its own.
            renamed = {after[place] for place in NUMBER_PLACES if after[place] != before[place]}

            def announced():
                texts = {event.source.name for event in events
                         if event.type.startswith("object:text-changed")}
                names = {event.source.name for event in events
                         if event.type == "object:property-change:accessible-name"}
                return "Money" in texts and renamed <= names

            self.assertTrue(wait_for(announced, EFFECT_SECONDS),
                            f"events seen: {[(event.type, event.source.name) for event in events]}")
        finally:
            pyatspi.Registry.deregisterEventListener(listener, *CHANGE_EVENTS)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: atspi_test.py GAME_PID")
    game_pid = int(sys.argv[1])
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() else 1)
