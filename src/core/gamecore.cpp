// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "gamecore.h"

#include "inttext.h"

#include <cstddef>

namespace core {

GameCore::GameCore(
    rules::GameWindow &window, report::ShowException showException, rules::GameRules::Clock clock)
    : m_recorder(window)
    , m_rules(m_recorder, m_random, std::move(clock))
    , m_showException(std::move(showException))
{
}

void GameCore::start(const TableWriter &writeCell)
{
    // Filling the table draws nothing, so it may come before the seed.
    for (std::size_t col = 0; col < rules::factorTable.size(); ++col)
        writeCell(std::int32_t(col), 0, rules::IntToStr(rules::factorTable[col]));
    m_rules.SeedRandom();
    m_rules.DealFirstNumbers();
}

} // namespace core
