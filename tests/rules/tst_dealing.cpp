// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "exception.h"
#include "game.h"
#include "gamerules.h"
#include "randomsource.h"
#include "testvalues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using rules::Cell;

// Checks the game's random numbers and the boards dealt from them, mostly by scripting raw draws
// and asserting exact results. A draw passes through RandomBelow, which reduces it to a limit, and
// FreshNumber or MixedNumber then turns it into a cell value using the range text and the factor.
// The number of draws taken is checked as closely as the values, because one draw too many would
// shift every later number. The closing tests seed from an injected clock and deal the opening
// board.
TEST(RandomBelow, zeroTakesNoDraw)
{
    Game game;
    game.random.push(5);

    EXPECT_EQ(game.rules.RandomBelow(0), 0);
    EXPECT_EQ(game.random.taken, 0);
    // The next draw is the one that would have come anyway.
    EXPECT_EQ(game.rules.RandomBelow(10), 5);
}

// The result is the draw modulo the limit's magnitude, so -7 and 7 agree draw by draw: 13 gives 6
// and the largest draw gives 1.
TEST(RandomBelow, negativeLimitGivesWhatItsMagnitudeGives)
{
    const std::vector<std::int32_t> draws { 0, 6, 7, 13, 2147483646, largest };
    Game negative;
    Game positive;
    negative.random.push(draws);
    positive.random.push(draws);
    for (const std::int32_t draw : draws) {
        SCOPED_TRACE(draw);
        const std::int32_t result = negative.rules.RandomBelow(-7);
        EXPECT_EQ(result, positive.rules.RandomBelow(7));
        EXPECT_EQ(result, draw % 7);
    }
    EXPECT_EQ(negative.random.taken, 6);
}

// This limit's magnitude, 2147483648, does not fit in 32 signed bits, so it cannot simply be
// negated. No 32-bit draw reaches it, which leaves the draw unchanged.
TEST(RandomBelow, mostNegativeLimitGivesTheDrawItself)
{
    Game game;
    game.random.push({ 0, 12345, largest });

    EXPECT_EQ(game.rules.RandomBelow(smallest), 0);
    EXPECT_EQ(game.rules.RandomBelow(smallest), 12345);
    EXPECT_EQ(game.rules.RandomBelow(smallest), largest);
}

struct DealCase
{
    const char *name;
    const char *range;
    std::int32_t factor;
    std::vector<std::int32_t> draws; // all of them must be taken
    std::optional<std::int32_t> number; // empty: the range text is not an integer
};

void checkDeal(const DealCase &c, std::int32_t (rules::GameRules::*deal)())
{
    SCOPED_TRACE(c.name);
    Game game;
    game.chooseFactor(c.factor);
    game.window.rangeText = c.range;
    game.random.push(c.draws);
    if (c.number) {
        EXPECT_EQ((game.rules.*deal)(), *c.number);
    } else {
        EXPECT_THROW((game.rules.*deal)(), rules::EConvertError);
    }
    // This also runs after an expected error, so a bad-text case with no draws proves that the
    // text is read before the random source is touched.
    EXPECT_EQ(game.random.taken, static_cast<int>(c.draws.size()));
}

// A value is the draw modulo the range's magnitude, plus 1: 1999 % 1000 + 1 = 1000. With range
// -2147483648 the largest draw would give 2147483648, one more than a cell can hold, so 2147483647
// is expected.
TEST(FreshNumber, drawsOnceFromOneToTheRangeLimit)
{
    const DealCase cases[] = {
        { "lowest draw", "1000", 2, { 0 }, 1 },
        { "highest draw", "1000", 2, { 1999 }, 1000 },
        { "range 1", "1", 2, { 987654 }, 1 },
        { "range 0 takes no draw", "0", 2, {}, 1 },
        { "negative range uses its magnitude", "-7", 2, { 13 }, 7 },
        { "bad text takes no draw", "abc", 2, {}, std::nullopt },
        { "most negative range, next-to-largest draw", "-2147483648", 2, { 2147483646 }, largest },
        { "most negative range stays within a cell", "-2147483648", 2, { largest }, largest },
    };
    for (const DealCase &c : cases)
        checkDeal(c, &rules::GameRules::FreshNumber);
}

// Take range 1000, factor 2 and draws 41, 9, 622: 9 % 4 = 1 selects a multiple, 1000 / 2 = 500
// multiples exist, 622 % 500 + 1 = 123, and 123 * 2 = 246. A range below the factor has no
// multiples, so the third draw is skipped and the factor itself is dealt. For range -2147483648
// with factor 2 or 16 the top multiple would overflow, so the next lower one is expected.
TEST(MixedNumber, drawsTheFreshCandidateThenTheBranchThenTheMultiple)
{
    // The first draw is the fresh candidate, the second chooses the multiple branch when it
    // leaves 1 in 4, the third picks the multiple.
    const DealCase cases[] = {
        { "fresh number", "1000", 2, { 41, 6 }, 42 },
        { "multiple replaces the fresh candidate", "1000", 2, { 41, 9, 622 }, 246 },
        { "multiple of 3 up to the range limit", "1000", 3, { 41, 1, 332 }, 999 },
        { "negative range, multiple", "-1000", 3, { 999, 1, 332 }, 999 },
        { "negative range, fresh number", "-1000", 3, { 1999, 0 }, 1000 },
        { "range 1, fresh number", "1", 2, { 123, 3 }, 1 },
        { "range 1, multiple is the factor itself", "1", 2, { 123, 5 }, 2 },
        { "range below the factor, multiple is the factor", "5", 7, { 3, 13 }, 7 },
        { "range 0 takes one draw, fresh number", "0", 2, { 2 }, 1 },
        { "range 0 takes one draw, multiple", "0", 5, { 1 }, 5 },
        { "bad text fails before any draw", "abc", 2, {}, std::nullopt },
        { "most negative range, fresh number", "-2147483648", 2, { largest, 0 }, largest },
        { "most negative range, multiple of 2", "-2147483648", 2, { 0, 1, largest }, 2147483646 },
        { "most negative range, multiple of 16", "-2147483648", 16, { 0, 1, largest }, 2147483632 },
        { "most negative range, multiple of 3", "-2147483648", 3, { 0, 1, 715827881 }, 2147483646 },
    };
    for (const DealCase &c : cases)
        checkDeal(c, &rules::GameRules::MixedNumber);
}

// The step is the whole part of the base-10 logarithm, but single precision rounds up just below
// some powers of ten: 9999995 already gives 7. Counting digits or using double precision would
// fail those rows.
TEST(ScoreStep, followsTheSinglePrecisionLogarithm)
{
    struct Case
    {
        std::int32_t rangeLimit;
        std::int32_t step;
        const char *box; // nullptr: no box
    };
    const Case cases[] = {
        { smallest, 0, "log10: DOMAIN error" },
        { -5, 0, "log10: DOMAIN error" },
        { 0, 0, "log10: SING error" },
        { 1, 0, nullptr },
        { 9, 0, nullptr },
        { 10, 1, nullptr },
        { 99, 1, nullptr },
        { 100, 2, nullptr },
        { 999, 2, nullptr },
        { 1000, 3, nullptr },
        { 9999, 3, nullptr },
        { 10000, 4, nullptr },
        { 99999, 4, nullptr },
        { 100000, 5, nullptr },
        { 999999, 5, nullptr },
        { 1000000, 6, nullptr },
        { 9999994, 6, nullptr },
        { 9999995, 7, nullptr },
        { 99999947, 7, nullptr },
        { 99999948, 8, nullptr },
        { 999998880, 8, nullptr },
        { 999998881, 9, nullptr },
        { largest, 9, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rangeLimit);
        Game game;
        EXPECT_EQ(game.rules.ScoreStep(c.rangeLimit), c.step);
        // A null box becomes an empty list, since std::string must not be built from a null
        // pointer.
        const std::vector<std::string> boxes =
            c.box ? std::vector<std::string> { c.box } : std::vector<std::string> {};
        EXPECT_EQ(game.window.mathErrors, boxes);
        EXPECT_EQ(game.random.taken, 0);
    }
}

TEST(SeedRandom, seedsOnceWithTheClockInUnsigned32Bits)
{
    struct Case
    {
        const char *name;
        std::time_t now;
        std::uint32_t seed;
    };
    // Where time_t has 32 bits (Emscripten's, for one) the clock itself wraps there, to the
    // same low 32 bits.
    const auto clock = [](std::int64_t seconds) { return static_cast<std::time_t>(seconds); };
    // The late times need the cast because a braced initializer rejects a constant that does not
    // fit its type, which would break the build where time_t has 32 bits.
    const Case cases[] = {
        { "an ordinary second", 1700000000, 1700000000u },
        { "past 2038", clock(3000000000), 3000000000u },
        { "past 32 bits keeps the low bits", clock(0x100000005), 5u },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryWindow window;
        ScriptedRandom random { 0, 1, 2, 3 };
        int clockReads = 0;
        rules::GameRules gameRules(window, random, [&] {
            ++clockReads;
            return c.now;
        });
        gameRules.SeedRandom();
        // Dealing after seeding shows that a deal neither reads the clock nor seeds again.
        gameRules.DealFirstNumbers();
        EXPECT_EQ(random.seeds, std::vector<std::uint32_t> { c.seed });
        EXPECT_EQ(clockReads, 1);
    }
}

TEST(DealFirstNumbers, givesEachCellItsOwnDrawInOrder)
{
    Game game;
    game.random.push({ 0, 999, 499, 1234 });

    game.rules.DealFirstNumbers();

    // Each cell is its draw modulo 1000, plus 1, so 1234 gives 235. Four draws for four cells
    // leave no room for branch draws.
    EXPECT_EQ(game.window.cells, (Board { "1", "1000", "500", "235" }));
    EXPECT_EQ(game.random.taken, 4);
    EXPECT_EQ(game.window.money, "0");
    EXPECT_EQ(game.rules.Factor(), 2);
}

TEST(DealFirstNumbers, dealsTheSameBoardWithinTheSameSecond)
{
    const auto firstBoard = [](std::time_t now) {
        MemoryWindow window;
        rules::MersenneRandomSource random;
        rules::GameRules gameRules(window, random, [now] { return now; });
        gameRules.SeedRandom();
        gameRules.DealFirstNumbers();
        for (const std::string &cell : window.cells) {
            const std::int32_t number = std::stoi(cell);
            EXPECT_GE(number, 1);
            EXPECT_LE(number, 1000);
        }
        // A wrong pick on top: the whole game follows from the second.
        window.cells[0] = "1";
        // Since 1 is not a multiple of the factor, this pick deals the whole board again, so the
        // comparison also covers later draws.
        gameRules.PickNumber(Cell::Button1);
        return window.cells;
    };
    EXPECT_EQ(firstBoard(1700000000), firstBoard(1700000000));
    EXPECT_NE(firstBoard(1700000000), firstBoard(1700000001));
}

} // namespace
