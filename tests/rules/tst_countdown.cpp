// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "game.h"
#include "gamerules.h"
#include "testvalues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The exact decimal of a period in seconds, worked out on the digits alone.
std::string secondsText(std::uint32_t intervalMs, const std::string &separator)
{
    // Uses integers only, so the expected text cannot share a rounding error with the code under
    // test.
    std::string text = std::to_string(intervalMs / 1000);
    // Adding 1000 and dropping the first digit keeps the leading zeros: 10 ms gives 1010, then
    // "010", and after trimming "01", so the text is "0.01".
    std::string fraction = std::to_string(1000 + intervalMs % 1000).substr(1);
    // A whole number of seconds loses all three zeros, and then the separator is left out too:
    // 10000 ms gives "10".
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += separator + fraction;
    return text;
}

TEST(CountdownTick, takesOneUnitOnlyWhileSwitchedOn)
{
    struct Case
    {
        const char *name;
        bool on;
        std::uint32_t intervalMs;
        const char *money;
        int ticks;
        const char *moneyAfter;
    };
    // In the last row the first tick reaches -2147483648 and the second wraps round to 2147483647.
    // The rows that are off use both ends of the speed range, to show that the period does not
    // switch the countdown on.
    const Case cases[] = {
        { "off at the start", false, 400, "7", 3, "7" },
        { "off at the shortest period", false, 10, "7", 3, "7" },
        { "off at the longest period", false, 10000, "7", 3, "7" },
        { "on, falls below zero", true, 400, "0", 5, "-5" },
        { "on, wraps past the smallest value", true, 10, "-2147483647", 2, "2147483647" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.window.countdownOn = c.on;
        game.window.interval = c.intervalMs;
        game.window.money = c.money;
        // A board of 1s earns a bonus elsewhere, so this also shows that a tick does not look at
        // the board.
        game.window.cells = { "1", "1", "1", "1" };
        for (int tick = 0; tick < c.ticks; ++tick)
            game.rules.CountdownTick();
        EXPECT_EQ(game.window.money, c.moneyAfter);
        // Ticking must not change its own period.
        EXPECT_EQ(game.window.interval, c.intervalMs);
    }
}

TEST(CountdownTick, followsTheSwitchAtEachTick)
{
    Game game;
    game.window.money = "10";
    game.rules.CountdownTick();
    game.window.countdownOn = true;
    game.rules.CountdownTick();
    game.rules.CountdownTick();
    game.window.countdownOn = false;
    game.rules.CountdownTick();
    // Four ticks but two writes: the first and last find the switch off and do not touch the money
    // at all.
    EXPECT_EQ(game.window.moneyWrites, (Texts { "9", "8" }));
}

enum class Press { Faster, Slower };

TEST(Speed, stepsThroughEveryStateOfTheTable)
{
    // One press from a given period, with the period and both button states expected after it.
    struct Case
    {
        std::uint32_t intervalMs;
        Press press;
        std::uint32_t intervalAfterMs;
        bool fasterAfter;
        bool slowerAfter;
    };
    // Each row starts from the buttons as that period leaves them.
    const Case cases[] = {
        { 10, Press::Slower, 20, true, true },
        { 20, Press::Faster, 10, false, true },
        { 20, Press::Slower, 30, true, true },
        { 30, Press::Faster, 20, true, true },
        { 60, Press::Faster, 50, true, true },
        { 60, Press::Slower, 70, true, true },
        { 90, Press::Slower, 100, true, true },
        { 100, Press::Faster, 90, true, true },
        { 100, Press::Slower, 200, true, true },
        { 200, Press::Faster, 100, true, true },
        { 200, Press::Slower, 300, true, true },
        { 400, Press::Faster, 300, true, true },
        { 5000, Press::Slower, 5100, true, true },
        { 9800, Press::Slower, 9900, true, true },
        { 9900, Press::Faster, 9800, true, true },
        { 9900, Press::Slower, 10000, true, false },
        { 10000, Press::Faster, 9900, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            std::to_string(c.intervalMs) + (c.press == Press::Faster ? " faster" : " slower"));
        Game game;
        game.window.interval = c.intervalMs;
        // Faster is off only at 10 ms and Slower only at 10000 ms. Setting them by hand matches
        // the period set by hand above, so the rows that leave a bound can show that the button
        // comes back.
        game.window.fasterEnabled = c.intervalMs != 10;
        game.window.slowerEnabled = c.intervalMs != 10000;

        if (c.press == Press::Faster)
            game.rules.SpeedUp();
        else
            game.rules.SlowDown();

        // The step depends on the direction at 100 ms, where the two scales meet: faster goes to
        // 90 in a step of 10, slower goes to 200 in a step of 100.
        EXPECT_EQ(game.window.interval, c.intervalAfterMs);
        EXPECT_EQ(game.window.fasterEnabled, c.fasterAfter);
        EXPECT_EQ(game.window.slowerEnabled, c.slowerAfter);
    }
}

TEST(Speed, reachesEachBoundFromTheStartAndDisablesItsButton)
{
    struct Case
    {
        const char *name;
        Press press;
        int presses;
        std::uint32_t boundMs;
        const char *pointText;
        const char *commaText;
    };
    // From the initial 400 ms, faster needs three steps of 100 and nine of 10, which makes 12.
    // Slower needs (10000 - 400) / 100 = 96 steps.
    const Case cases[] = {
        { "faster", Press::Faster, 12, 10, "0.01", "0,01" },
        { "slower", Press::Slower, 96, 10000, "10", "10" },
    };
    for (const Case &c : cases) {
        // Both decimal separators are tried, because the speed text takes its separator from the
        // window.
        for (const std::string separator : { ".", "," }) {
            SCOPED_TRACE(std::string(c.name) + " with " + separator);
            Game game;
            game.window.separator = separator;
            // A reference, so each check in the loop sees the button as the last press left it.
            bool &boundButton =
                c.press == Press::Faster ? game.window.fasterEnabled : game.window.slowerEnabled;
            for (int press = 0; press < c.presses; ++press) {
                // The button may go off only after the final press. An assert stops the run here,
                // as further presses would tell nothing.
                ASSERT_TRUE(boundButton) << "disabled before press " << press + 1;
                if (c.press == Press::Faster)
                    game.rules.SpeedUp();
                else
                    game.rules.SlowDown();
            }
            EXPECT_EQ(game.window.interval, c.boundMs);
            EXPECT_FALSE(boundButton);
            // The opposite button must stay usable, or the player would be stuck at the bound.
            EXPECT_TRUE(
                c.press == Press::Faster ? game.window.slowerEnabled : game.window.fasterEnabled);
            EXPECT_EQ(game.window.speedText, separator == "." ? c.pointText : c.commaText);
        }
    }
}

TEST(Speed, showsEveryPeriodAsItsExactDecimalInSeconds)
{
    std::vector<std::uint32_t> periods;
    // Ten periods from 10 to 100 and 99 from 200 to 10000 make the 109 checked below. 100 belongs
    // to the first loop only.
    for (std::uint32_t ms = 10; ms <= 100; ms += 10)
        periods.push_back(ms);
    for (std::uint32_t ms = 200; ms <= 10000; ms += 100)
        periods.push_back(ms);
    ASSERT_EQ(periods.size(), 109u);

    for (const std::string separator : { ".", "," }) {
        SCOPED_TRACE(separator);
        Game game;
        game.window.separator = separator;
        game.window.interval = 10;
        // The period was set by hand to the shortest one, so its button has to be switched off by
        // hand too.
        game.window.fasterEnabled = false;

        // The starting period is listed by hand, because no press leads to it.
        std::vector<std::uint32_t> upward { 10 };
        while (game.window.slowerEnabled) {
            // Ends the loop if the button never goes off, which would otherwise press for ever.
            ASSERT_LT(upward.size(), periods.size());
            game.rules.SlowDown();
            upward.push_back(game.window.interval);
            EXPECT_EQ(game.window.speedText, secondsText(game.window.interval, separator));
        }
        EXPECT_EQ(upward, periods);

        // Goes back down in the same game from where the climb ended, so both ways must pass
        // through the same periods.
        std::vector<std::uint32_t> downward { 10000 };
        while (game.window.fasterEnabled) {
            ASSERT_LT(downward.size(), periods.size());
            game.rules.SpeedUp();
            // Inserted at the front, so the list ends up ascending and compares directly with the
            // expected periods.
            downward.insert(downward.begin(), game.window.interval);
            EXPECT_EQ(game.window.speedText, secondsText(game.window.interval, separator));
        }
        EXPECT_EQ(downward, periods);
    }
}

TEST(Speed, keepsTheInitialTextUntilTheFirstPress)
{
    Game game;
    game.window.separator = ".";
    game.window.countdownOn = true;
    game.rules.CountdownTick();
    game.rules.BuyHint();
    // The window's first text has a comma although the separator is now a point. Ticks and hints
    // must leave it alone, since only a press of a speed button writes it.
    EXPECT_EQ(game.window.speedText, "0,4");

    game.rules.SpeedUp();
    // The press goes from 400 to 300 ms and writes the text anew, this time with the window's
    // separator.
    EXPECT_EQ(game.window.speedText, "0.3");
}

} // namespace
