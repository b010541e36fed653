// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "announcement.h"
#include "exception.h"
#include "gamerules.h"
#include "memorywindow.h"
#include "recordingwindow.h"
#include "scriptedrandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using announce::Action;
using rules::Cell;

// The rules play on the in-memory window through the recorder, as a window binds them.
struct HeardGame
{
    // Members are built in this order, and recorder binds to window while gameRules binds to
    // recorder and random, so moving a member above what it refers to would hand out a reference
    // to an unbuilt object.
    MemoryWindow window;
    announce::RecordingWindow recorder { window };
    ScriptedRandom random;
    // The clock is fixed at zero, so no test here depends on the time of the run.
    rules::GameRules gameRules { recorder, random, [] { return std::time_t { 0 }; } };

    // Takes the factor itself and looks up its column, because the rule is chosen by grid
    // position. A factor that is not in the table chooses nothing.
    void chooseFactor(std::int32_t factor)
    {
        for (std::size_t col = 0; col < rules::factorTable.size(); ++col) {
            if (rules::factorTable[col] == factor)
                gameRules.ChooseFactor(std::int32_t(col), 0);
        }
    }

    // Runs one action as the window's binding does and returns what the player hears.
    std::string act(Action action, const std::function<void(rules::GameRules &)> &run)
    {
        // Recording starts here, so the choice of factor made while a test sets up is not part of
        // the sentence.
        recorder.begin();
        bool ranToItsEnd = true;
        try {
            run(gameRules);
        } catch (const rules::Exception &) {
            // The throw is reduced to a flag, since the sentence differs for an action that was
            // cut short. Anything outside the game's exception family is not caught and fails the
            // test.
            ranToItsEnd = false;
        }
        // Taking the notes after the catch keeps the writes made before a throw, which is how a
        // payment ahead of an error still gets told.
        return announce::Sentence(action, recorder.take(), ranToItsEnd);
    }
};

// Puts the factors into the grid as text. The tests here that choose a factor or buy a hint call
// it first.
void fillTable(MemoryWindow &window)
{
    for (std::size_t col = 0; col < rules::factorTable.size(); ++col)
        window.grid[col] = std::to_string(rules::factorTable[col]);
}

// One row holds the state before the action, the action itself and the exact sentence expected
// from it.
struct Case
{
    const char *name;
    std::int32_t factor;
    const char *range;
    const char *money;
    Board cells;
    // Values for the scripted random source, in the order they are taken. The row fails if any are
    // left over.
    std::vector<std::int32_t> draws;
    Action action;
    std::function<void(rules::GameRules &)> run;
    std::string heard;
    // In milliseconds. Only the rows that start at a speed bound override it, so a single "Faster"
    // from 400 gives 300, told as 0.3.
    std::uint32_t interval = 400;
};

// Builds the action for one cell. The cell is captured by value because the returned function
// outlives this call.
const auto pick = [](Cell cell) { return [cell](rules::GameRules &r) { r.PickNumber(cell); }; };
const auto noMultiples = [](rules::GameRules &r) { r.ClaimNoMultiples(); };
const auto primeNumber = [](rules::GameRules &r) { r.ClaimPrimeNumber(); };
const auto hint = [](rules::GameRules &r) { r.BuyHint(); };

TEST(Announcement, eachActionIsToldInOneSentenceWithTheRealNumbersAndMoney)
{
    // Reading order is not cell order: the same draws in the claim tests leave cells 5, 9, 1, 8,
    // which are told here as 9, 5, 8 and 1. Amounts follow from the cells: with factor 3, the
    // cells 10, 12, 25, 9 hold two multiples, so the other two cost 5 each and 12 becomes 2. Four
    // 1s cost 20 for having no prime and then earn 50, so 0 becomes 30. At the smallest 32-bit
    // value a hint wraps to 2147483638, yet the sentence must still say 10.
    const Case cases[] = {
        { "right pick: the new number and the money", 4, "1000", "0", { "36", "12", "8", "4" }, {},
            Action::Pick, pick(Cell::Button1), "Right: 9. Money 8." },
        { "right pick that completes the ones: the bonus too", 2, "100", "10",
            { "1", "1", "2", "1" }, {}, Action::Pick, pick(Cell::Button3),
            "Right: 1. All ones: bonus 50. Money 67." },
        { "wrong pick: the four new numbers in reading order", 3, "10", "0", { "7", "6", "9", "3" },
            { 4, 0, 9, 5, 2, 0, 3, 7, 6 }, Action::Pick, pick(Cell::Button1),
            "Wrong. New numbers 9, 5, 8 and 1. Money -6." },
        { "right no multiples: the pay and the new deal", 3, "1000", "12",
            { "10", "14", "25", "7" }, { 0, 0, 1, 0, 2, 0, 3, 0 }, Action::NoMultiples, noMultiples,
            "Right: no multiples, 20 paid. New numbers 2, 1, 4 and 3. Money 32." },
        { "wrong no multiples: how many are multiples", 3, "1000", "12", { "10", "12", "25", "9" },
            {}, Action::NoMultiples, noMultiples,
            "Wrong: 2 numbers are multiples, 10 taken. Money 2." },
        { "wrong no multiples with one multiple", 3, "1000", "12", { "10", "12", "25", "7" }, {},
            Action::NoMultiples, noMultiples,
            "Wrong: 1 number is a multiple, 15 taken. Money -3." },
        { "wrong no multiples on four multiples costs nothing", 3, "1000", "12",
            { "6", "12", "3", "9" }, {}, Action::NoMultiples, noMultiples,
            "Wrong: all four numbers are multiples, nothing taken. Money 12." },
        { "prime number pays for each prime", 2, "1000", "40", { "7", "12", "1", "13" }, {},
            Action::PrimeNumber, primeNumber, "2 prime numbers turned into 1, 40 paid. Money 80." },
        { "prime number that completes the ones", 2, "1000", "40", { "1", "1", "1", "17" }, {},
            Action::PrimeNumber, primeNumber,
            "1 prime number turned into 1, 20 paid. All ones: bonus 50. Money 110." },
        { "prime number on four 1s tells what happened, no verdict", 2, "1000", "0",
            { "1", "1", "1", "1" }, {}, Action::PrimeNumber, primeNumber,
            "No prime numbers, 20 taken. All ones: bonus 50. Money 30." },
        { "prime number without a prime", 2, "1000", "40", { "4", "9", "15", "1" }, {},
            Action::PrimeNumber, primeNumber, "No prime numbers, 20 taken. Money 20." },
        { "hint after its box", 2, "1000", "0", { "4", "9", "15", "1" }, {}, Action::Hint, hint,
            "Hint, 10 taken. Money -10." },
        { "hint without a rule only costs", 7, "1000", "5", { "4", "9", "15", "1" }, {},
            Action::Hint, hint, "No hint for this factor, 10 taken. Money -5." },
        { "a new factor", 2, "1000", "0", { "4", "9", "15", "1" }, {}, Action::Factor,
            [](rules::GameRules &r) { r.ChooseFactor(10, 0); }, "Factor 12." },
        { "faster: the new speed", 2, "1000", "0", { "4", "9", "15", "1" }, {}, Action::Faster,
            [](rules::GameRules &r) { r.SpeedUp(); }, "Speed 0.3." },
        { "slower off the shortest period: faster is back", 2, "1000", "0", { "4", "9", "15", "1" },
            {}, Action::Slower, [](rules::GameRules &r) { r.SlowDown(); },
            "Speed 0.02. Faster is on again.", 10 },
        { "faster off the longest period: slower is back", 2, "1000", "0", { "4", "9", "15", "1" },
            {}, Action::Faster, [](rules::GameRules &r) { r.SpeedUp(); },
            "Speed 9.9. Slower is on again.", 10000 },
        { "a hint across the wrap of the money: the price, not the distance", 2, "1000",
            "-2147483648", { "4", "9", "15", "1" }, {}, Action::Hint, hint,
            "Hint, 10 taken. Money 2147483638." },
        { "paid before the error box: told once the box has closed", 3, "abc", "12",
            { "10", "14", "25", "7" }, {}, Action::NoMultiples, noMultiples,
            "Before the error, 20 paid. Money 32." },
        { "an error before anything was paid: the box alone tells it", 3, "abc", "12",
            { "10", "14", "25", "7" }, {}, Action::Pick, pick(Cell::Button2), "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game for each row, so neither money nor button states carry over.
        HeardGame game;
        fillTable(game.window);
        // The factor goes through the rules, so it needs the filled table. The state below is
        // written straight to the window, past the recorder, and therefore leaves no notes.
        game.chooseFactor(c.factor);
        game.window.rangeText = c.range;
        game.window.money = c.money;
        game.window.cells = c.cells;
        game.window.interval = c.interval;
        game.random.push(c.draws);
        EXPECT_EQ(game.act(c.action, c.run), c.heard);
        // Leftover draws would mean the action dealt fewer numbers than the row expects, even if
        // the sentence matched.
        EXPECT_EQ(game.random.left(), 0u);
    }
}

TEST(Announcement, speedButtonsThatStopOrStartWorkingAreToldOnce)
{
    HeardGame game;
    const auto faster = [](rules::GameRules &r) { r.SpeedUp(); };
    const auto slower = [](rules::GameRules &r) { r.SlowDown(); };
    std::string heard;
    // Twelve presses go from 400 to 10 ms: three steps of 100 down to 100, then nine steps of 10.
    // Only the last sentence is kept, because that press is the one that switches the button off.
    for (int press = 0; press < 12; ++press)
        heard = game.act(Action::Faster, faster);
    EXPECT_EQ(heard, "Speed 0.01. Faster is off.");
    EXPECT_EQ(game.act(Action::Slower, slower), "Speed 0.02. Faster is on again.");
    // Below 100 ms each press of "Slower" enables "Faster", which is on already.
    EXPECT_EQ(game.act(Action::Slower, slower), "Speed 0.03.");
    // Jumps to one step below the longest period instead of pressing all the way. Both buttons are
    // on at this point, so the next press has exactly one change to tell.
    game.window.interval = 9900;
    EXPECT_EQ(game.act(Action::Slower, slower), "Speed 10. Slower is off.");
    EXPECT_EQ(game.act(Action::Faster, faster), "Speed 9.9. Slower is on again.");
    // Above 100 ms each press of "Faster" enables "Slower", which is on already.
    EXPECT_EQ(game.act(Action::Faster, faster), "Speed 9.8.");
}

TEST(Announcement, ticksWhileTheHintBoxIsOpenAreNotTheHintsCost)
{
    HeardGame game;
    fillTable(game.window);
    game.window.countdownOn = true;
    // The window runs this while the hint's box is open, that is, in the middle of the recorded
    // action.
    game.window.whileBoxOpen = [&game] {
        // Holds off noting for as long as it lives, so the three ticks change the money without
        // being counted as part of the hint.
        const announce::RecordingWindow::Unnoted ticking(game.recorder);
        for (int tick = 0; tick < 3; ++tick)
            game.gameRules.CountdownTick();
    };
    // The money is the real total, 0 - 10 - 3 = -13, while the price told stays 10.
    EXPECT_EQ(game.act(Action::Hint, hint), "Hint, 10 taken. Money -13.");
}

TEST(Announcement, ticksAreNeverNoted)
{
    HeardGame game;
    game.window.countdownOn = true;
    // Recording is on before the tick, so an empty list below is due to the guard and not to a
    // recorder that was never started.
    game.recorder.begin();
    {
        // The inner block ends the guard before the notes are taken.
        const announce::RecordingWindow::Unnoted ticking(game.recorder);
        game.gameRules.CountdownTick();
    }
    const announce::Writes writes = game.recorder.take();
    EXPECT_TRUE(writes.moneyChanges.empty());
    // The tick still reaches the window; only the note of it is left out.
    EXPECT_EQ(game.window.money, "-1");
}

} // namespace
