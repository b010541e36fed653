// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "exception.h"
#include "game.h"
#include "gamerules.h"
#include "testvalues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The state before a claim and everything it should leave behind.
struct ClaimCase
{
    const char *name;
    std::int32_t factor;
    const char *range;
    const char *money;
    Board cells;
    std::vector<std::int32_t> draws; // every one of them must be taken
    // Each text written to the money, in order, so a row can tell two payments from one payment of
    // the same total.
    Texts moneyWrites;
    Board cellsAfter;
};

// Runs one row on a new game. The claim is passed as a member pointer so that both kinds of claim
// share the same checks.
void checkClaim(const ClaimCase &c, void (rules::GameRules::*claim)())
{
    Game game;
    game.chooseFactor(c.factor);
    game.window.rangeText = c.range;
    game.window.money = c.money;
    game.window.cells = c.cells;
    game.random.push(c.draws);

    (game.rules.*claim)();

    EXPECT_EQ(game.window.moneyWrites, c.moneyWrites);
    EXPECT_EQ(game.window.cells, c.cellsAfter);
    // Together with the board, this pins how many draws the deal takes, and that a claim without a
    // deal takes none.
    EXPECT_EQ(game.random.left(), 0u);
}

TEST(ClaimNoMultiples, paysAndDealsOrChargesEachNonMultiple)
{
    // With factor 3, the cells 10, 12, 25, 9 hold two multiples, so the other two cost 5 each and
    // 12 becomes 2. Four multiples still write the money once, unchanged. The deal of four 1s
    // leaves a single write of 20; a bonus would add a second. The last row uses the largest
    // 32-bit cells: 2147483647 leaves 22 when divided by 25 and 2147483646 leaves 21, so neither
    // is a multiple.
    const ClaimCase cases[] = {
        { "no multiple: pays 20 and deals in order", 3, "10", "12", { "10", "14", "25", "7" },
            { 4, 0, 9, 5, 2, 0, 3, 7, 6 }, { "32" }, { "5", "9", "1", "8" } },
        { "two multiples: costs 5 for each of the other two", 3, "10", "12",
            { "10", "12", "25", "9" }, {}, { "2" }, { "10", "12", "25", "9" } },
        { "four multiples: costs nothing", 3, "10", "12", { "6", "12", "3", "9" }, {}, { "12" },
            { "6", "12", "3", "9" } },
        { "one multiple: costs 15", 2, "10", "0", { "3", "5", "8", "7" }, {}, { "-15" },
            { "3", "5", "8", "7" } },
        { "four 1s are no multiples: pays 20 and no bonus for a deal of 1s", 2, "1", "0",
            { "1", "1", "1", "1" }, { 0, 0, 0, 0, 0, 0, 0, 0 }, { "20" }, { "1", "1", "1", "1" } },
        { "the largest cells with factor 25", 25, "1", "0",
            { "2147483647", "2147483646", "24", "1" }, { 0, 0, 0, 0, 0, 0, 0, 0 }, { "20" },
            { "1", "1", "1", "1" } },
    };
    for (const ClaimCase &c : cases) {
        SCOPED_TRACE(c.name);
        checkClaim(c, &rules::GameRules::ClaimNoMultiples);
    }
}

TEST(ClaimNoMultiples, badRangeTextKeepsThePayAndTheBoard)
{
    Game game;
    game.chooseFactor(3);
    game.window.rangeText = "abc";
    game.window.money = "12";
    const Board board { "10", "14", "25", "7" };
    game.window.cells = board;
    // Enough draws for a whole deal, so that finding none taken below shows the error came first.
    game.random.push({ 0, 0, 0, 0, 0, 0, 0, 0 });

    EXPECT_THROW(game.rules.ClaimNoMultiples(), rules::EConvertError);
    // The pay is written before the range text is read for the new deal. So the throw leaves 12 +
    // 20 = 32 and the old board in place.
    EXPECT_EQ(game.window.money, "32");
    EXPECT_EQ(game.window.cells, board);
    EXPECT_EQ(game.random.taken, 0);

    // The board still holds no multiple, so the next claim is judged right again.
    EXPECT_THROW(game.rules.ClaimNoMultiples(), rules::EConvertError);
    EXPECT_EQ(game.window.money, "52");
}

TEST(ClaimPrimeNumber, paysForEachPrimeOrChargesOnce)
{
    // Each prime is paid by its own write, as in 40, 60, 80, and is replaced by 1. The bonus comes
    // as one more write after the last prime: four primes give 20, 40, 60, 80 and then 130. With
    // no prime there is one charge of 20, however many cells there are. 2147483647 is prime, and
    // 2147395600 is 46340 squared, the largest square that fits in 32 signed bits, so the prime
    // check must reach its last divisor without overflowing.
    const ClaimCase cases[] = {
        { "two primes pay, one at a time", 2, "1000", "40", { "7", "12", "1", "13" }, {},
            { "60", "80" }, { "1", "12", "1", "1" } },
        { "the last prime completes the board of 1s", 2, "1000", "40", { "1", "1", "1", "17" }, {},
            { "60", "110" }, { "1", "1", "1", "1" } },
        { "no prime costs 20 once", 2, "1000", "40", { "4", "9", "15", "1" }, {}, { "20" },
            { "4", "9", "15", "1" } },
        { "four primes, then the bonus", 2, "1000", "0", { "2", "3", "5", "7" }, {},
            { "20", "40", "60", "80", "130" }, { "1", "1", "1", "1" } },
        { "equal primes both pay", 2, "1000", "0", { "5", "5", "8", "8" }, {}, { "20", "40" },
            { "1", "1", "8", "8" } },
        { "squares of primes are not prime", 2, "1000", "0", { "4", "9", "25", "49" }, {},
            { "-20" }, { "4", "9", "25", "49" } },
        { "the largest cell is prime", 2, "1000", "0",
            { "2147483646", "2147483647", "2147395600", "1" }, {}, { "20" },
            { "2147483646", "1", "2147395600", "1" } },
    };
    for (const ClaimCase &c : cases) {
        SCOPED_TRACE(c.name);
        checkClaim(c, &rules::GameRules::ClaimPrimeNumber);
        // Neither the factor nor the range limit plays a part, not even an unreadable one.
        ClaimCase otherSettings = c;
        // The row runs a second time with only these two settings changed, and must give the same
        // writes and board.
        otherSettings.factor = 25;
        otherSettings.range = "abc";
        checkClaim(otherSettings, &rules::GameRules::ClaimPrimeNumber);
    }
}

TEST(ClaimPrimeNumber, paysTheBonusOnEveryPressOverFourOnes)
{
    Game game;
    game.window.cells = { "1", "1", "1", "1" };
    // The claim leaves the 1s in place, so the board qualifies again at the next press. The first
    // press writes 0 - 20 = -20 and then -20 + 50 = 30.
    for (int press = 0; press < 3; ++press)
        game.rules.ClaimPrimeNumber();
    // No prime costs 20, then the board of 1s earns the bonus: 30 more on every press.
    EXPECT_EQ(game.window.moneyWrites, (Texts { "-20", "30", "10", "60", "40", "90" }));
    EXPECT_EQ(game.window.cells, (Board { "1", "1", "1", "1" }));
}

} // namespace
