// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// Fuzzes the one text a player controls, the range limit, through the integer conversion.
// Every answer is checked against a plain grammar evaluated in 64-bit arithmetic, and every
// value written back must read back the same.
#include "exception.h"
#include "inttext.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Gives the digit's value from 0 to 15, or -1 for any other character, which the caller takes as
// the end of a valid number: 'b' gives 11.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// spaces* [+-]? ( [0-9]+ | ("$" | "x" | "X" | "0x" | "0X") [0-9a-fA-F]+ )
std::optional<std::int32_t> expectedValue(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool minus = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        minus = text.front() == '-';
        text.remove_prefix(1);
    }
    bool hex = false;
    // "0x" is tried before the single-character prefixes, since its leading 0 would otherwise be
    // read as a decimal digit and the x after it refused.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = true;
        text.remove_prefix(2);
    } else if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        hex = true;
        text.remove_prefix(1);
    }
    // At least one digit must follow the sign and prefix, so "", "-", "$" and "0x" are all
    // invalid.
    if (text.empty())
        return std::nullopt;
    // Leading zeros don't count towards the length limit below, and one digit is kept so that
    // "000" still reads as 0. The limit of 8 hex or 10 decimal digits keeps the sum far inside 64
    // bits.
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    if (text.size() > (hex ? 8u : 10u))
        return std::nullopt;

    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = hex ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
    }
    if (hex) {
        // Hex digits name a 32-bit pattern, so the upper half is negative: $FFFFFFFF is 4294967295
        // - 4294967296 = -1.
        if (value >= 0x80000000LL)
            value -= 0x100000000LL;
        if (minus)
            value = -value;
        // Only "-$80000000" gets here: negating -2147483648 gives 2147483648, which wraps back to
        // -2147483648 in 32 bits.
        if (value == 0x80000000LL)
            value = -0x80000000LL;
    } else {
        if (minus)
            value = -value;
        // The range is checked after the sign is applied, so "-2147483648" passes and "2147483648"
        // does not.
        if (value < -0x80000000LL || value > 0x7FFFFFFFLL)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

[[noreturn]] void disagree(const char *what, std::string_view text)
{
    std::fprintf(
        stderr, "%s for the text \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    // Aborting is what makes the fuzzer record the input as a failure.
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> expected = expectedValue(text);

    std::optional<std::int32_t> actual;
    try {
        actual = rules::StrToInt(text);
    } catch (const rules::EConvertError &error) {
        if (error.message() != "''" + text + "'' is not a valid integer value")
            disagree("wrong message", text);
    }
    // Two empty optionals compare equal, so a refusal is right exactly when the grammar refuses
    // the text too.
    if (actual != expected)
        disagree(expected ? "rejected a valid integer" : "accepted an invalid text", text);

    if (actual) {
        const std::string written = rules::IntToStr(*actual);
        if (written != std::to_string(*actual))
            disagree("IntToStr is not plain decimal", text);
        if (rules::StrToInt(written) != *actual)
            disagree("no round trip", text);
    }
    return 0;
}
