// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <cstdint>

// Primality word for word as the game defines it: every divisor from 2 up to the square root
// plus 2, that bound stored in single precision, is counted; then a count for 2 and 3 is
// cleared and 1 is given one. Prime when the count is 0. Meant for values of at least 1.
bool IsPrimeByTrialDivision(std::int32_t a);
