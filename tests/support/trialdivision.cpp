// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "trialdivision.h"

#include <cmath>

namespace {

// Tests primality by counting divisors, then correcting the count for the smallest values.
constexpr float boundMargin = 2.0f;

} // namespace

bool IsPrimeByTrialDivision(std::int32_t a)
{
    const float bound = static_cast<float>(std::sqrt(static_cast<double>(a)) + boundMargin);
    int count = 0;
    for (std::int32_t d = 2; static_cast<double>(d) <= static_cast<double>(bound); ++d) {
        if (a % d == 0)
            ++count;
    }
    // 3 has the bound 3.73, so it counts itself as a divisor until this reset.
    if (a <= 3)
        count = 0;
    if (a == 1)
        count = 1;
    return count == 0;
}
