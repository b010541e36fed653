# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""What the drivers that play the shipped game share: the window resource, through its one
reader (src/window/windowresource.py), and what a player meets in the game's boxes, whichever
build shows them. Each driver supplies only its own clicks, keys and pictures.

ZORNITA_UI names another copy of the resource to check the game against, such as a broken one
that a check must fail on; the default is src/window/Unit1.ui."""
import os
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]

# Imported from the source tree (PYTHONPATH), which the checks leave as they found it.
sys.dont_write_bytecode = True
import windowresource  # noqa: E402

WINDOW = windowresource.read(os.environ.get('ZORNITA_UI') or windowresource.RESOURCE)
TITLE = WINDOW.title

# A copy of the program renamed so (MYGAME.OLD.EXE, MYGAME.OLD.HTML) captions its boxes after its
# own file name, while its window keeps the title.
OLD_COPY = 'MYGAME.OLD'

# The boxes a player calls up. The error box: "abc" in "Up to:", then a pick.
BAD_RANGE = 'abc'
ABC_ERROR = "''abc'' is not a valid integer value."
# The math library's box: "0" in "Up to:", then a pick.
ZERO_RANGE = '0'
ZERO_MATH_ERROR = 'log10: SING error'
# The hint box, at the starting factor 2.
HINT_FOR_2 = 'На 2 делятся числа, оканчивающиеся на 0, 2, 4, 6, 8.'


def box_captions(file_name):
    """The captions of the boxes of a program or page with this file name: of the error and hint
    boxes, the name up to its first dot, its first character as it is and the rest in lower
    case; of the math library's box, the whole name."""
    stem = file_name.split('.')[0]
    return stem[:1] + stem[1:].lower(), file_name
