// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "primality.h"

#include <initializer_list>

namespace rules {

namespace {

    std::uint64_t powMod(std::uint64_t base, std::uint64_t exponent, std::uint64_t modulus)
    {
        std::uint64_t result = 1;
        base %= modulus;
        while (exponent > 0) {
            if (exponent & 1)
                result = result * base % modulus;
            base = base * base % modulus;
            exponent >>= 1;
        }
        return result;
    }

} // namespace

bool IsPrime(std::int32_t a)
{
    if (a < 2)
        return false;
    for (const std::int32_t p : { 2, 3, 5, 7 }) {
        if (a % p == 0)
            return a == p;
    }
    // Miller-Rabin with the bases 2, 3, 5 and 7 has no false positive below 3215031751, which
    // covers every 32-bit signed value; products stay below 2^62.
    const auto n = static_cast<std::uint64_t>(a);
    std::uint64_t d = n - 1;
    int twos = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++twos;
    }
    for (const std::uint64_t witness : { 2u, 3u, 5u, 7u }) {
        std::uint64_t x = powMod(witness, d, n);
        if (x == 1 || x == n - 1)
            continue;
        bool composite = true;
        for (int i = 1; i < twos && composite; ++i) {
            x = x * x % n;
            composite = x != n - 1;
        }
        if (composite)
            return false;
    }
    return true;
}

} // namespace rules
