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

using rules::Cell;

// Follows a pick from the range text to the money and the cells. PickNumber converts the range,
// derives the stake from its logarithm, which may open a math error box, and only then reads and
// writes the money. A multiple of the factor is divided by it in place, while any other number
// costs the stake and has all four cells dealt again. Four 1s after either outcome earn a bonus,
// written as a second change to the money. The tests record each money write, so both the order
// and the amounts are fixed.
constexpr const char *sing = "log10: SING error";
constexpr const char *domain = "log10: DOMAIN error";

TEST(PickNumber, judgesPaysAndDeals)
{
    struct Case
    {
        const char *name;
        std::int32_t factor;
        const char *range;
        const char *money;
        Board cells;
        Cell picked;
        std::vector<std::int32_t> draws; // every one of them must be taken
        Texts moneyWrites;
        Board cellsAfter;
        Texts mathErrors;
    };
    // The stake is 5 plus the logarithm step: range 1000 gives 8, range 10 gives 6, and range 0 or
    // a negative one gives 5 after its box. The bonus is 50, so completing the board from 10 with
    // range 100 writes 17, then 67. In the wrong pick with factor 3 and range 10, draws 4, 0 deal
    // 5; draws 9, 5, 2 deal 9, because 5 % 4 = 1 selects a multiple and (2 % 3 + 1) * 3 = 9; draws
    // 0, 3 deal 1; and draws 7, 6 deal 8. Money wraps in 32 bits: 2147483647 + 8 becomes
    // -2147483641.
    const Case cases[] = {
        { "right pick pays and divides only that cell", 4, "1000", "0", { "36", "12", "8", "4" },
            Cell::Button1, {}, { "8" }, { "9", "12", "8", "4" }, {} },
        { "completing pick pays, then the bonus", 2, "100", "10", { "1", "1", "2", "1" },
            Cell::Button3, {}, { "17", "67" }, { "1", "1", "1", "1" }, {} },
        { "wrong pick costs and deals every cell anew in order, multiples too", 3, "10", "0",
            { "7", "6", "9", "3" }, Cell::Button1, { 4, 0, 9, 5, 2, 0, 3, 7, 6 }, { "-6" },
            { "5", "9", "1", "8" }, {} },
        { "a 1 is never a multiple", 2, "1000", "100", { "4", "1", "6", "8" }, Cell::Button2,
            { 9, 0, 19, 2, 29, 3, 39, 0 }, { "92" }, { "10", "20", "30", "40" }, {} },
        { "the factor itself becomes 1", 7, "1000", "0", { "3", "5", "7", "9" }, Cell::Button3, {},
            { "8" }, { "3", "5", "1", "9" }, {} },
        { "range 100000, right pick pays 10", 2, "100000", "0", { "3", "5", "7", "10" },
            Cell::Button4, {}, { "10" }, { "3", "5", "7", "5" }, {} },
        { "range 100000, wrong pick costs 10", 2, "100000", "0", { "3", "5", "7", "10" },
            Cell::Button1, { 0, 0, 1, 0, 2, 0, 3, 0 }, { "-10" }, { "1", "2", "3", "4" }, {} },
        { "range 10, right pick pays 6", 2, "10", "0", { "4", "5", "7", "9" }, Cell::Button1, {},
            { "6" }, { "2", "5", "7", "9" }, {} },
        { "range 20, right pick pays 6", 2, "20", "0", { "4", "5", "7", "9" }, Cell::Button1, {},
            { "6" }, { "2", "5", "7", "9" }, {} },
        { "range 50, wrong pick costs 6", 2, "50", "0", { "4", "5", "7", "9" }, Cell::Button2,
            { 0, 0, 1, 0, 2, 0, 3, 0 }, { "-6" }, { "1", "2", "3", "4" }, {} },
        { "range 0 shows the box, then a right pick pays 5", 5, "0", "0", { "25", "5", "7", "9" },
            Cell::Button1, {}, { "5" }, { "5", "5", "7", "9" }, { sing } },
        { "range 0, wrong pick costs 5 and deals only 1s and the factor", 3, "0", "0",
            { "2", "4", "5", "7" }, Cell::Button1, { 0, 1, 2, 3 }, { "-5" }, { "1", "3", "1", "1" },
            { sing } },
        { "negative range shows the box, then a right pick pays 5", 2, "-40", "0",
            { "3", "6", "7", "9" }, Cell::Button2, {}, { "5" }, { "3", "3", "7", "9" },
            { domain } },
        { "range 1, wrong pick dealing four 1s pays the bonus at once", 2, "1", "0",
            { "3", "5", "7", "9" }, Cell::Button1, { 5, 0, 5, 2, 5, 3, 5, 0 }, { "-5", "45" },
            { "1", "1", "1", "1" }, {} },
        { "range 1, wrong pick deals the factor one time in four", 2, "1", "0",
            { "3", "5", "7", "9" }, Cell::Button1, { 5, 0, 5, 1, 5, 2, 5, 3 }, { "-5" },
            { "1", "2", "1", "1" }, {} },
        { "four 1s before a pick, a deal with a 2: no bonus", 2, "1000", "0",
            { "1", "1", "1", "1" }, Cell::Button4, { 1, 0, 0, 0, 0, 0, 0, 0 }, { "-8" },
            { "2", "1", "1", "1" }, {} },
        { "four 1s before a pick, four 1s again: the bonus", 2, "1000", "0", { "1", "1", "1", "1" },
            Cell::Button4, { 0, 0, 0, 2, 0, 3, 0, 0 }, { "-8", "42" }, { "1", "1", "1", "1" }, {} },
        { "money wraps past the largest value", 2, "1000", "2147483647", { "2", "3", "5", "7" },
            Cell::Button1, {}, { "-2147483641" }, { "1", "3", "5", "7" }, {} },
        { "money wraps past the smallest value", 2, "1000", "-2147483648", { "3", "5", "7", "9" },
            Cell::Button1, { 0, 0, 1, 0, 2, 0, 3, 0 }, { "2147483640" }, { "1", "2", "3", "4" },
            {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.chooseFactor(c.factor);
        game.window.rangeText = c.range;
        game.window.money = c.money;
        game.window.cells = c.cells;
        game.random.push(c.draws);
        game.window.whileBoxOpen = [&] {
            EXPECT_TRUE(game.window.moneyWrites.empty()) << "the money was written before the box";
        };

        game.rules.PickNumber(c.picked);

        EXPECT_EQ(game.window.moneyWrites, c.moneyWrites);
        EXPECT_EQ(game.window.cells, c.cellsAfter);
        EXPECT_EQ(game.window.mathErrors, c.mathErrors);
        // Leftover draws would mean that a cell was skipped or took the wrong branch, even if the
        // board happened to match.
        EXPECT_EQ(game.random.left(), 0u);
    }
}

// Three right picks at 8 each give 24. The other cells never become 1, so reaching 1 here earns no
// bonus.
TEST(PickNumber, wearsAPowerOfTheFactorDownToOne)
{
    Game game;
    game.window.cells = { "8", "3", "5", "7" };
    Texts seen;
    for (int pick = 0; pick < 3; ++pick) {
        game.rules.PickNumber(Cell::Button1);
        seen.push_back(game.window.cells[0]);
    }
    EXPECT_EQ(seen, (Texts { "4", "2", "1" }));
    EXPECT_EQ(game.window.money, "24");
}

TEST(PickNumber, badRangeTextChangesNothing)
{
    struct Case
    {
        const char *name;
        const char *range;
        Cell picked;
    };
    // Both outcomes are tried because each one needs the stake, and the stake comes from the
    // range: with factor 2, Button1 holds the multiple 4 and Button2 holds 3.
    const Case cases[] = {
        { "letters, a multiple", "abc", Cell::Button1 },
        { "letters, not a multiple", "abc", Cell::Button2 },
        { "empty text, a multiple", "", Cell::Button1 },
        { "empty text, not a multiple", "", Cell::Button2 },
    };
    const Board board { "4", "3", "5", "7" };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.window.rangeText = c.range;
        game.window.money = "10";
        game.window.cells = board;
        // Eight draws would be enough for a full deal of four cells at two draws each, so a deal
        // started by mistake would show up in the count and not fail for lack of draws.
        game.random.push({ 0, 0, 0, 0, 0, 0, 0, 0 });

        EXPECT_THROW(game.rules.PickNumber(c.picked), rules::EConvertError);

        EXPECT_EQ(game.window.money, "10");
        EXPECT_TRUE(game.window.moneyWrites.empty());
        EXPECT_EQ(game.window.cells, board);
        EXPECT_EQ(game.random.taken, 0);
        EXPECT_TRUE(game.window.mathErrors.empty());
    }
}

TEST(PickNumber, readsTheMoneyOnlyAfterTheMathBoxCloses)
{
    Game game;
    // Range 0 has no logarithm, so this pick is certain to open the box in which the ticks run.
    game.window.rangeText = "0";
    game.window.money = "10";
    game.window.countdownOn = true;
    game.window.cells = { "2", "3", "5", "7" };
    game.window.whileBoxOpen = [&] {
        game.rules.CountdownTick();
        game.rules.CountdownTick();
    };

    game.rules.PickNumber(Cell::Button1);

    // The two ticks write 9 and 8, and the right pick then adds its stake of 5 to reach 13. Money
    // read before the box opened would give 15 and undo the ticks.
    EXPECT_EQ(game.window.moneyWrites, (Texts { "9", "8", "13" }));
}

} // namespace
