// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "randomsource.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

// Hands out the given draws in order and counts them; running out is a test failure.
class ScriptedRandom : public rules::RandomSource
{
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<std::int32_t> draws);

    void push(std::int32_t draw);
    void push(const std::vector<std::int32_t> &draws);
    void seed(std::uint32_t value) override;
    std::int32_t draw() override;
    std::size_t left() const { return m_draws.size(); }

    int taken = 0;
    std::vector<std::uint32_t> seeds;

private:
    std::deque<std::int32_t> m_draws;
};
