// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "game.h"

#include <stdexcept>
#include <string>

// Selects a factor by searching the window's grid for its decimal text and passing the matching
// column to the rules, or throws when none matches.
void Game::chooseFactor(std::int32_t factor)
{
    for (std::int32_t col = 0; col < std::int32_t(window.grid.size()); ++col) {
        if (window.stringGrid1Cells(col, 0) == std::to_string(factor)) {
            rules.ChooseFactor(col, 0);
            return;
        }
    }
    throw std::logic_error("the factor table has no such factor");
}
