#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Plays a running Zornita with the keyboard alone under Orca and checks what Orca speaks.

Usage: PYTHONPATH=src/window orca_test.py GAME_PID ORCA_DEBUG_LOG. atspi_test.sh --orca
starts the buses, Orca (with its debug log written line by line) and the game, and runs it so. The keys go to the game's window through
xdotool, as a player's would; what the game shows is read through AT-SPI (as atspi_test.py
does), and what Orca says is its log's "SPEECH OUTPUT" lines.
"""

import re
import subprocess
import sys
import time
import unittest
import warnings

import pyatspi

from atspi_test import find_game, find_one, text_of, wait_for

# The window's title, from the window resource's one reader; the source tree is left as it was.
sys.dont_write_bytecode = True
import windowresource  # noqa: E402

STARTUP_SECONDS = 60
SPEECH_SECONDS = 10
TITLE = windowresource.read().title
# The board as a player reads it: top left, top right, bottom left, bottom right.
READING_ORDER = ("top left number", "top right number", "bottom left number",
                 "bottom right number")
# Tab stops from the first number button ("top left") to "no multiples", and on to the table.
TABS_TO_NO_MULTIPLES = 11
TABS_TO_TABLE = 1

game_pid = 0
log_path = ""


# "SPEECH OUTPUT: 'what is said'" and, in some versions, the voice's settings after it.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{[^{}]*\})?\s*$")


def spoken():
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return [match.group(1) for match in map(SPEECH.search, log) if match]


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)


def reading(numbers):
    return ", ".join(numbers[:-1]) + " and " + numbers[-1]


class GameUnderOrca(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
        cls.window = wait_for(find_game, STARTUP_SECONDS)
        if cls.window is None:
            raise AssertionError("the game's window did not appear on the accessibility bus")
        # No window manager gives the window the focus; a desktop's would.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE,
                        "windowfocus", "--sync"], check=True, timeout=STARTUP_SECONDS)
        first = cls.numbers()[0]
        if not wait_for(lambda: any(line.startswith(f"{first} push button")
                                    for line in spoken()), STARTUP_SECONDS):
            raise AssertionError(f"Orca never read the focused number {first}: {spoken()}")

    @classmethod
    def numbers(cls):
        return [find_one(cls.window, pyatspi.ROLE_PUSH_BUTTON, description=place).name
                for place in READING_ORDER]

    @classmethod
    def money(cls):
        return text_of(find_one(cls.window, pyatspi.ROLE_TEXT, name="Money"))

    @classmethod
    def factor(cls):
        return find_one(cls.window, pyatspi.ROLE_LABEL, description="current factor").name

    def hears(self, press, sentence_after):
        """Presses keys, waits for the game to change, and requires Orca to speak the sentence
        that the game's state before and after gives, once."""
        before = (self.numbers(), self.money(), self.factor())
        heard_before = len(spoken())
        press()
        self.assertTrue(wait_for(lambda: (self.numbers(), self.money(), self.factor()) != before,
                                 SPEECH_SECONDS), "the game did not change")
        after = (self.numbers(), self.money(), self.factor())
        wanted = sentence_after(before, after)
        self.assertTrue(wait_for(lambda: wanted in spoken()[heard_before:], SPEECH_SECONDS),
                        f"Orca did not say {wanted!r}; it said {spoken()[heard_before:]}")
        time.sleep(1)
        self.assertEqual(spoken()[heard_before:].count(wanted), 1, f"{wanted!r} more than once")
        return wanted

    def test_each_action_is_spoken_with_the_real_numbers_and_money(self):
        said = []

        def pick(before, after):
            (numbers, money, _), (new_numbers, new_money, _) = before, after
            changed = [i for i in range(4) if new_numbers[i] != numbers[i]]
            if len(changed) == 1 and int(new_money) > int(money):
                return f"Right: {new_numbers[changed[0]]}. Money {new_money}."
            return f"Wrong. New numbers {reading(new_numbers)}. Money {new_money}."

        # The top left number has the focus from the start: Space picks it.
        said.append(self.hears(lambda: key("space"), pick))

        def claim(before, after):
            (numbers, _, factor), (new_numbers, new_money, _) = before, after
            non_multiples = sum(int(n) % int(factor) != 0 for n in numbers)
            if non_multiples == 4:
                return (f"Right: no multiples, 20 paid. New numbers {reading(new_numbers)}. "
                        f"Money {new_money}.")
            multiples = 4 - non_multiples
            which = ("1 number is a multiple" if multiples == 1
                     else f"{multiples} numbers are multiples")
            return f"Wrong: {which}, {5 * non_multiples} taken. Money {new_money}."

        # A board of four multiples would change nothing to wait for: pick again until not.
        while all(int(n) % int(self.factor()) == 0 for n in self.numbers()):
            said.append(self.hears(lambda: key("space"), pick))

        def to_claim_and_press():
            for _ in range(TABS_TO_NO_MULTIPLES):
                key("Tab")
            key("space")

        said.append(self.hears(to_claim_and_press, claim))

        def to_table_and_right():
            for _ in range(TABS_TO_TABLE):
                key("Tab")
            key("Right")

        said.append(self.hears(to_table_and_right,
                               lambda before, after: f"Factor {after[2]}."))
        print("Orca said:", " | ".join(said))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: orca_test.py GAME_PID ORCA_DEBUG_LOG")
    game_pid = int(sys.argv[1])
    log_path = sys.argv[2]
    import atspi_test
    atspi_test.game_pid = game_pid
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() else 1)
