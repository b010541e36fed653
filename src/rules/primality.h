// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <cstdint>

namespace rules {

// Whether a cell's number is prime. The game defines primality by trial division, counting
// the divisors up to the square root plus 2 stored in single precision, with 1 not prime and 2
// and 3 prime; for every value from 1 to 2147483647 that gives exactly the primes, which this
// finds in far fewer steps. Nothing below 2 is prime.
bool IsPrime(std::int32_t a);

} // namespace rules
