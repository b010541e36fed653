// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "inttext.h"

#include "exception.h"

#include <charconv>
#include <clocale>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <optional>

namespace rules {

namespace {

    std::optional<unsigned> digitValue(char c, unsigned base)
    {
        unsigned value;
        if (c >= '0' && c <= '9')
            value = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = static_cast<unsigned>(c - 'a') + 10;
        else if (c >= 'A' && c <= 'F')
            value = static_cast<unsigned>(c - 'A') + 10;
        else
            return std::nullopt;
        if (value >= base)
            return std::nullopt;
        return value;
    }

    [[noreturn]] void throwNotAnInteger(std::string_view text)
    {
        // The player's text is appended as data, never used as a format.
        std::string message = "''";
        message.append(text);
        message.append("'' is not a valid integer value");
        throw EConvertError(message);
    }

} // namespace

std::string IntToStr(std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::int32_t StrToInt(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    unsigned base = 10;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        pos += 2;
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        pos += 1;
    }

    if (pos == text.size())
        throwNotAnInteger(text);

    // Accumulated in 64 bits and checked digit by digit, so no digit count can overflow it.
    const std::uint64_t limit = base == 16 ? std::numeric_limits<std::uint32_t>::max()
        : negative                         ? std::uint64_t { 1 } << 31
                                           : std::numeric_limits<std::int32_t>::max();
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const std::optional<unsigned> digit = digitValue(text[pos], base);
        if (!digit)
            throwNotAnInteger(text);
        magnitude = magnitude * base + *digit;
        if (magnitude > limit)
            throwNotAnInteger(text);
    }

    // Two's complement arithmetic on the unsigned value; the conversion back is exact in C++20.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

namespace {

    template <typename Value>
    concept FloatToChars = requires(char *first, Value value)
    {
        std::to_chars(first, first, value, std::chars_format::general, 15);
    };

    // A template, so that the branch a standard library cannot compile is never instantiated.
    template <typename Value> std::string generalText(Value value)
    {
        if constexpr (FloatToChars<Value>) {
            // std::to_chars never consults the C locale, which the toolkit switches to the
            // user's.
            char buffer[64];
            const auto result = std::to_chars(
                buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
            return std::string(buffer, result.ptr);
        } else {
            return GeneralTextByPrintf(value);
        }
    }

} // namespace

bool GeneralTextUsesToChars()
{
    return FloatToChars<long double>;
}

std::string GeneralText(long double value)
{
    return generalText(value);
}

std::string GeneralTextByPrintf(long double value)
{
    // Fifteen digits, a sign, a point and a five-digit exponent fit with room to spare.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return std::string();
    const std::string_view written(buffer, static_cast<std::size_t>(length));
    // The C library writes the point of its current locale: give it back the "C" locale's.
    const std::string_view point = std::localeconv()->decimal_point;
    const std::size_t at = point.empty() ? std::string_view::npos : written.find(point);
    if (point == "." || at == std::string_view::npos)
        return std::string(written);
    std::string text(written.substr(0, at));
    text.push_back('.');
    text.append(written.substr(at + point.size()));
    return text;
}

std::string FloatToStr(long double value, std::string_view decimalSeparator)
{
    const std::string general = GeneralText(value);
    const std::string_view plain = general;

    std::string text;
    const std::size_t exponentAt = plain.find('e');
    const std::string_view mantissa = plain.substr(0, exponentAt);
    for (const char c : mantissa) {
        if (c == '.')
            text.append(decimalSeparator);
        else
            text.push_back(c);
    }
    if (exponentAt != std::string_view::npos) {
        std::string_view exponent = plain.substr(exponentAt + 1);
        text.push_back('E');
        if (exponent.front() == '-')
            text.push_back('-');
        exponent.remove_prefix(1);
        while (exponent.size() > 1 && exponent.front() == '0')
            exponent.remove_prefix(1);
        text.append(exponent);
    }
    return text;
}

} // namespace rules
