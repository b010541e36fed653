// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <cstdint>
#include <random>

namespace rules {

// A source of 31-bit draws, uniform from 0 to 2147483647 and deterministic for a seed.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint32_t seed) = 0;
    virtual std::int32_t draw() = 0;
};

class MersenneRandomSource final : public RandomSource
{
public:
    void seed(std::uint32_t seed) override { m_engine.seed(seed); }
    // The top 31 of 32 uniform bits are uniform too.
    std::int32_t draw() override { return static_cast<std::int32_t>(m_engine() >> 1); }

private:
    std::mt19937 m_engine;
};

} // namespace rules
