// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "exception.h"
#include "gamerules.h"
#include "inttext.h"
#include "testvalues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Pins down the conversions between numbers and the text shown or typed in the game. StrToInt
// accepts a narrow integer syntax and raises EConvertError for anything else, with the rejected
// text quoted in the message, and IntToStr must produce text that StrToInt reads back. FloatToStr
// writes a period in seconds with a separator supplied by the caller. The last test compares the
// two ways of producing general number text, so that a platform using the fallback shows the same
// speeds.
TEST(StrToInt, acceptsOnlyStrictIntegerText)
{
    struct Case
    {
        const char *name;
        std::string text;
        std::optional<std::int32_t> value; // empty: not an integer
    };
    // Spaces are allowed only in front, followed by an optional sign, an optional hexadecimal
    // prefix and at least one digit. Decimal text must fit the signed range, while hexadecimal
    // text may fill all 32 bits: $FFFFFFFF reads as -1, so -$FFFFFFFF is 1, and negating $80000000
    // wraps back to the smallest value. Limits apply to the value and not to the length, hence the
    // long runs of zeros. The no-break space literal is split because its \xA0 escape would
    // otherwise swallow the digits 42.
    const Case cases[] = {
        { "plain decimal", "1000", 1000 },
        { "zero", "0", 0 },
        { "minus zero", "-0", 0 },
        { "leading spaces", "   42", 42 },
        { "spaces before a minus", "  -42", -42 },
        { "plus sign", "+42", 42 },
        { "leading zeros", "007", 7 },
        { "largest value", "2147483647", largest },
        { "one past the largest", "2147483648", std::nullopt },
        { "largest value with a plus and leading zeros", "+0002147483647", largest },
        { "smallest value", "-2147483648", smallest },
        { "one past the smallest", "-2147483649", std::nullopt },
        { "dollar prefix", "$1F", 31 },
        { "lower-case x prefix", "x1f", 31 },
        { "upper-case X prefix", "X1F", 31 },
        { "0x prefix", "0x7fffffff", largest },
        { "0X prefix with mixed-case digits", "0XaBcD", 0xABCD },
        { "hexadecimal after a minus", "-$10", -16 },
        { "hexadecimal after a plus and spaces", "  +0x10", 16 },
        { "all 32 bits set read as signed", "$FFFFFFFF", -1 },
        { "all 32 bits set then negated", "-$FFFFFFFF", 1 },
        { "sign bit alone negated stays the smallest", "-$80000000", smallest },
        { "sign bit alone", "$80000000", smallest },
        { "hexadecimal leading zeros beyond eight digits", "$000000000FFFFFFFF", -1 },
        { "hexadecimal past 32 bits", "$100000000", std::nullopt },
        { "negated hexadecimal past 32 bits", "-x100000000", std::nullopt },
        { "bare 0x", "0x", std::nullopt },
        { "bare dollar", "$", std::nullopt },
        { "prefix after a sign without digits", "-$", std::nullopt },
        { "sign only", "-", std::nullopt },
        { "empty text", "", std::nullopt },
        { "spaces only", "   ", std::nullopt },
        { "trailing space", "42 ", std::nullopt },
        { "tab before", "\t42", std::nullopt },
        { "no-break space before",
            "\xC2\xA0"
            "42",
            std::nullopt },
        { "letters", "abc", std::nullopt },
        { "letter after digits", "12a", std::nullopt },
        { "hexadecimal digit without a prefix", "1F", std::nullopt },
        { "non-hexadecimal letter after a prefix", "$1G", std::nullopt },
        { "decimal point", "1.0", std::nullopt },
        { "Arabic-Indic digits", "\xD9\xA1\xD9\xA2", std::nullopt },
        { "fullwidth digits", "\xEF\xBC\x91\xEF\xBC\x92", std::nullopt },
        { "plus then minus", "+-1", std::nullopt },
        { "two minuses", "--1", std::nullopt },
        { "space after the sign", "- 1", std::nullopt },
        { "sign after the prefix", "$-1", std::nullopt },
        { "two prefixes", "$0x1", std::nullopt },
        { "zero before a 0x prefix", "00x1", std::nullopt },
        { "ten thousand digits", std::string(10000, '9'), std::nullopt },
        { "ten thousand zeros then a one", std::string(10000, '0') + "1", 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.value) {
            EXPECT_EQ(rules::StrToInt(c.text), *c.value);
        } else {
            EXPECT_THROW(rules::StrToInt(c.text), rules::EConvertError);
        }
    }
}

TEST(StrToInt, quotesTheTextAsReadInItsMessage)
{
    struct Case
    {
        const char *name;
        std::string text;
        std::string message;
    };
    // The message doubles the quote marks around the text and must not treat the text as a format
    // string. In the NUL case \000 is a complete octal escape, so the literal holds the three
    // bytes 1, NUL and 2. The explicit lengths are needed because construction from a plain
    // literal would stop at the NUL: 2 + 3 + 2 bytes of quoted text plus 29 of wording make 36.
    const Case cases[] = {
        { "letters", "abc", "''abc'' is not a valid integer value" },
        { "empty text", "", "'''' is not a valid integer value" },
        { "spaces kept", " 12 ", "'' 12 '' is not a valid integer value" },
        { "format directives kept literally", "%s%n%d", "''%s%n%d'' is not a valid integer value" },
        { "out of range", "2147483648", "''2147483648'' is not a valid integer value" },
        { "a NUL inside is kept with what follows", std::string("1\0002", 3),
            std::string("''1\0002'' is not a valid integer value", 36) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            rules::StrToInt(c.text);
            // Reached only when StrToInt returns normally; without it, a case that raised nothing
            // would pass unnoticed.
            ADD_FAILURE() << "no error raised";
        } catch (const rules::EConvertError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

// The smallest value is the delicate one, since its magnitude has no positive 32-bit counterpart
// either when writing or when reading back.
TEST(IntToStr, writesPlainDecimalThatReadsBack)
{
    struct Case
    {
        const char *name;
        std::int32_t value;
        const char *text;
    };
    const Case cases[] = {
        { "zero", 0, "0" },
        { "positive", 1000, "1000" },
        { "negative", -6, "-6" },
        { "largest", largest, "2147483647" },
        { "smallest", smallest, "-2147483648" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rules::IntToStr(c.value), c.text);
        EXPECT_EQ(rules::StrToInt(rules::IntToStr(c.value)), c.value);
    }
}

TEST(FloatToStr, writesTheSpeedTextWithTheGivenSeparator)
{
    struct Case
    {
        std::uint32_t intervalMs;
        const char *pointText;
        const char *commaText;
    };
    // Whole seconds carry neither a separator nor trailing zeros, so 1000 ms is "1" with either
    // separator, while 1100 ms needs one.
    const Case cases[] = {
        { 10, "0.01", "0,01" },
        { 90, "0.09", "0,09" },
        { 100, "0.1", "0,1" },
        { 400, "0.4", "0,4" },
        { 1000, "1", "1" },
        { 1100, "1.1", "1,1" },
        { 2500, "2.5", "2,5" },
        { 9900, "9.9", "9,9" },
        { 10000, "10", "10" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.intervalMs);
        // The period widened from single precision and scaled in extended precision.
        const long double seconds =
            static_cast<long double>(static_cast<float>(c.intervalMs)) * 0.001L;
        EXPECT_EQ(rules::FloatToStr(seconds, "."), c.pointText);
        EXPECT_EQ(rules::FloatToStr(seconds, ","), c.commaText);
    }
}

// The limit counts significant digits, not decimals: 123456789012345 uses all fifteen before the
// separator and must still appear in full, without an exponent. The last digit is rounded, not
// cut, so two thirds ends in 7.
TEST(FloatToStr, roundsToFifteenSignificantDigits)
{
    struct Case
    {
        const char *name;
        long double value;
        const char *text;
    };
    const Case cases[] = {
        { "a third", 1.0L / 3, "0,333333333333333" },
        { "two thirds round up", 2.0L / 3, "0,666666666666667" },
        { "fifteen whole digits", 123456789012345.0L, "123456789012345" },
        { "short fraction", 123456.789L, "123456,789" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rules::FloatToStr(c.value, ","), c.text);
    }
}

// Where the standard library lacks floating-point std::to_chars (Emscripten's), the speed text
// comes from snprintf instead; here, where both exist, every speed the game can reach and a few
// harder values must come out the same both ways.
TEST(GeneralText, printfAgreesWithToCharsOnEverySpeed)
{
    // Without to_chars both functions would take the snprintf route, and the comparison would
    // prove nothing.
    if (!rules::GeneralTextUsesToChars())
        GTEST_SKIP() << "this standard library has no floating-point std::to_chars";
    std::vector<long double> values;
    // The step depends on the period before it is increased, so the threshold itself is already
    // followed by a coarse step. The inclusive bound keeps the longest period in the list.
    for (std::uint32_t ms = rules::shortestPeriodMs; ms <= rules::longestPeriodMs;
         ms += ms < rules::fineStepThresholdMs ? rules::fineStepMs : rules::coarseStepMs) {
        values.push_back(
            static_cast<long double>(static_cast<float>(ms)) * rules::millisecondsToSeconds);
    }
    // The count guards the loop: if a changed bound or step alters the number of periods, the test
    // stops here.
    ASSERT_EQ(values.size(), 9u + 100u);
    // These values reach beyond the speeds: repeating fractions, a sixteen-digit whole number that
    // must be rounded at fifteen digits, very small and very large magnitudes, a negative number
    // and zero.
    for (const long double hard : { 1.0L / 3, 2.0L / 3, 0.1L, 123456789012345.0L,
             1234567890123456.0L, 1e-5L, 1.5e300L, -2.5L, 0.0L }) {
        values.push_back(hard);
    }
    for (const long double value : values) {
        SCOPED_TRACE(rules::GeneralText(value));
        EXPECT_EQ(rules::GeneralTextByPrintf(value), rules::GeneralText(value));
    }
}

} // namespace
