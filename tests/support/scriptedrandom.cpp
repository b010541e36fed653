// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "scriptedrandom.h"

#include <stdexcept>

// Replays numbers chosen by the test: pushes append at the back, draws take from the front, and a
// seed is only recorded, so it has no effect on the numbers drawn.
ScriptedRandom::ScriptedRandom(std::initializer_list<std::int32_t> draws)
    : m_draws(draws)
{
}

void ScriptedRandom::push(std::int32_t draw)
{
    m_draws.push_back(draw);
}

void ScriptedRandom::push(const std::vector<std::int32_t> &draws)
{
    m_draws.insert(m_draws.end(), draws.begin(), draws.end());
}

void ScriptedRandom::seed(std::uint32_t value)
{
    seeds.push_back(value);
}

std::int32_t ScriptedRandom::draw()
{
    // front() on an empty deque is undefined.
    if (m_draws.empty())
        throw std::logic_error("the scripted random source ran out of draws");
    const std::int32_t next = m_draws.front();
    m_draws.pop_front();
    ++taken;
    return next;
}
