// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Texts in the order written, such as every write of the money.
using Texts = std::vector<std::string>;

// The ends of the signed 32-bit range: the largest is the largest number a cell can hold.
inline constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();
