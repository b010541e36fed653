// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The game's prime test against a sieve, with the trial division that defines primality checked
// on the same tables: where both agree with the sieve, they agree with each other.
#include "primality.h"
#include "testvalues.h"
#include "trialdivision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Primality of every number from first to last, by a sieve over that window: an answer
// reached independently of trial division.
std::vector<bool> sievePrimes(std::int64_t first, std::int64_t last)
{
    std::vector<bool> prime(static_cast<std::size_t>(last - first + 1), true);
    for (std::int64_t n = first; n <= std::min<std::int64_t>(last, 1); ++n)
        prime[static_cast<std::size_t>(n - first)] = false;
    for (std::int64_t p = 2; p * p <= last; ++p) {
        const std::int64_t start = std::max(p * p, (first + p - 1) / p * p);
        for (std::int64_t multiple = start; multiple <= last; multiple += p)
            prime[static_cast<std::size_t>(multiple - first)] = false;
    }
    return prime;
}

TEST(IsPrime, findsExactlyThePrimesUpTo100000)
{
    const std::vector<bool> prime = sievePrimes(1, 100000);
    for (std::int32_t a = 1; a <= 100000; ++a) {
        const bool expected = prime[static_cast<std::size_t>(a - 1)];
        ASSERT_EQ(rules::IsPrime(a), expected) << a;
        ASSERT_EQ(IsPrimeByTrialDivision(a), expected) << a;
    }
}

TEST(IsPrime, judgesChosenLargeValues)
{
    struct Case
    {
        const char *name;
        std::int32_t value;
        bool prime;
    };
    const Case cases[] = {
        { "largest cell", largest, true },
        { "largest prime below it", 2147483629, true },
        { "another prime near the top", 2147483587, true },
        { "even number below the largest", 2147483646, false },
        { "46340 squared", 2147395600, false },
        { "square of the largest prime below 46341", 2147117569, false },
        { "square of 46327", 2146190929, false },
        { "square of 46309", 2144523481, false },
        { "square of 46271", 2141005441, false },
        { "product of 46327 and 46337", 2146654199, false },
        { "product of 46307 and 46309", 2144430863, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rules::IsPrime(c.value), c.prime);
        EXPECT_EQ(IsPrimeByTrialDivision(c.value), c.prime);
    }
}

TEST(IsPrime, rejectsStrongPseudoprimes)
{
    // Composites that pass the strong probable-prime test to base 2, base 3, or several bases
    // at once, and some Carmichael numbers.
    const std::int32_t composites[] = {
        2047,
        3277,
        4033,
        4681,
        8321,
        15841,
        29341,
        42799,
        49141,
        52633,
        65281,
        74665,
        80581,
        85489,
        88357,
        90751,
        121,
        703,
        1891,
        3281,
        8401,
        8911,
        10585,
        12403,
        16531,
        18721,
        19345,
        23521,
        31621,
        561,
        1105,
        1729,
        2465,
        2821,
        6601,
        41041,
        62745,
        1373653,
        1530787,
        1987021,
        2284453,
        3116107,
        5173601,
        6787327,
        11541307,
        13694761,
        15978007,
        16070429,
        16879501,
        25326001,
        161304001,
        960946321,
        1157839381,
    };
    for (const std::int32_t a : composites) {
        SCOPED_TRACE(a);
        EXPECT_FALSE(rules::IsPrime(a));
        EXPECT_FALSE(IsPrimeByTrialDivision(a));
    }
}

TEST(IsPrime, agreesWithASieveBelowTheLargestCell)
{
    constexpr std::int32_t count = 300000;
    constexpr std::int32_t first = largest - count + 1;
    const std::vector<bool> prime = sievePrimes(first, largest);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t a = first + i;
        ASSERT_EQ(rules::IsPrime(a), prime[static_cast<std::size_t>(i)]) << a;
    }
    // The full scan is slow up here, so only the top of the window checks it.
    for (std::int32_t i = count - 2000; i < count; ++i) {
        const std::int32_t a = first + i;
        ASSERT_EQ(IsPrimeByTrialDivision(a), prime[static_cast<std::size_t>(i)]) << a;
    }
}

} // namespace
