// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rules {

// Decimal digits with a leading "-" when negative.
std::string IntToStr(std::int32_t value);

// Strict conversion: leading spaces, one optional sign, then decimal digits or a hexadecimal
// prefix ("$", "x", "X", "0x", "0X") and hexadecimal digits, nothing after the last digit.
// Decimal values must fit in 32 signed bits; hexadecimal ones in 32 bits, read as signed and
// negated after "-". Throws EConvertError otherwise.
std::int32_t StrToInt(std::string_view text);

// General format with at most 15 significant digits and no trailing zeros, using the given
// decimal separator; exponents are written as "E" with the sign only when negative.
std::string FloatToStr(long double value, std::string_view decimalSeparator);

// FloatToStr's digits before it puts in its separator and exponent: general format, at most 15
// significant digits, "." as the point, a lower-case "e" and a signed exponent of two digits or
// more. Written by std::to_chars where the standard library has it for floating point (not
// every one does, Emscripten's for one), otherwise by snprintf's "%.15Lg".
std::string GeneralText(long double value);
bool GeneralTextUsesToChars();
// The snprintf way alone, for a test that the two agree.
std::string GeneralTextByPrintf(long double value);

} // namespace rules
