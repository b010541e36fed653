// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "gamerules.h"
#include "memorywindow.h"
#include "scriptedrandom.h"

#include <cstdint>
#include <ctime>

// The rules on an in-memory window with scripted draws and a fixed clock.
struct Game
{
    MemoryWindow window;
    ScriptedRandom random;
    rules::GameRules rules { window, random, [] { return std::time_t { 0 }; } };

    // Chooses the factor as the player does, through its entry in the factor table.
    void chooseFactor(std::int32_t factor);
};
