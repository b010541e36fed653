// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "announcement.h"
#include "exception.h"
#include "gamecore.h"
#include "gamerules.h"
#include "inttext.h"
#include "memorywindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using announce::Action;

// A face of the game with the in-memory window: it records the exceptions its error box was
// given.
struct Face
{
    // The callbacks capture this and the clock always returns the given seed, so two faces with
    // the same seed deal alike.
    explicit Face(std::time_t seed = 7)
        : core(
            window, [this](const rules::Exception &error) { shown.push_back(error.message()); },
            [seed] { return seed; })
    {
    }

    // Starts the core with a writer that keeps the texts in the order they arrive and also fills
    // the window's grid. The checked at() makes a column outside the grid throw instead of writing
    // past its end.
    void start()
    {
        core.start([this](std::int32_t col, std::int32_t row, const std::string &text) {
            EXPECT_EQ(row, 0);
            table.push_back(text);
            window.grid.at(std::size_t(col)) = text;
        });
    }

    MemoryWindow window;
    std::vector<std::string> shown;
    std::vector<std::string> table;
    // Declared last, so the window and the lists its callbacks use are built before it and
    // destroyed after it.
    core::GameCore core;
};

TEST(GameCore, startFillsTheFactorTableThenDealsTheFirstNumbersFromTheClocksSeed)
{
    Face face;
    // Emptied first, so whatever the grid holds afterwards came from the start itself.
    face.window.grid = {};
    face.start();
    ASSERT_EQ(face.table.size(), rules::factorTable.size());
    for (std::size_t col = 0; col < rules::factorTable.size(); ++col)
        EXPECT_EQ(face.table[col], rules::IntToStr(rules::factorTable[col]));
    for (const std::string &caption : face.window.cells) {
        // Parsing the caption also proves that it is a plain integer, since unreadable text would
        // throw and fail the test.
        const std::int32_t number = rules::StrToInt(caption);
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 1000);
    }

    // The same second deals the same numbers; so a game can be replayed from its clock.
    Face again;
    again.start();
    EXPECT_EQ(again.window.cells, face.window.cells);
    // The first deal is free: the money has not moved.
    EXPECT_EQ(face.window.money, "0");
}

TEST(GameCore, anActionIsToldFromWhatItWrote)
{
    Face face;
    face.start();
    // Replaces the dealt numbers, which depend on the seed, with known ones, so that the sentence
    // can be spelled out.
    face.window.cells = { "36", "12", "8", "4" };
    // The first argument is a column of the table, not a factor.
    face.core.gameRules().ChooseFactor(2, 0);
    const core::GameCore::Outcome outcome = face.core.act(
        Action::Pick, [&face] { face.core.gameRules().PickNumber(rules::Cell::Button1); });
    EXPECT_TRUE(outcome.ranToItsEnd);
    EXPECT_EQ(outcome.sentence, "Right: 9. Money 8.");
    EXPECT_TRUE(face.shown.empty());
}

TEST(GameCore, anActionThatThrowsEndsInTheErrorBoxAndIsToldOnlyForWhatItPaid)
{
    // Each row gives an unreadable range limit, the messages the error box should get and the
    // sentence that follows it.
    struct Case
    {
        const char *name;
        const char *range;
        std::vector<std::string> shown;
        std::string heard;
    };
    // The quotes in the message are doubled on each side of the text, so an empty text shows as
    // four quotes in a row.
    const Case cases[] = {
        { "the game's error is shown as it is", "abc", { "''abc'' is not a valid integer value" },
            "Before the error, 20 paid. Money 20." },
        { "an empty range text", "", { "'''' is not a valid integer value" },
            "Before the error, 20 paid. Money 20." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Face face;
        face.start();
        // None of these is a multiple of the factor in force, so the claim is right and pays 20.
        // The range text is only read for the new deal after that, which is why the payment
        // survives the error.
        face.window.cells = { "7", "11", "13", "17" };
        face.window.rangeText = c.range;
        const core::GameCore::Outcome outcome = face.core.act(
            Action::NoMultiples, [&face] { face.core.gameRules().ClaimNoMultiples(); });
        EXPECT_FALSE(outcome.ranToItsEnd);
        EXPECT_EQ(outcome.sentence, c.heard);
        EXPECT_EQ(face.shown, c.shown);
    }

    // Anything outside the game's family is shown as an empty exception.
    Face face;
    // The library's own wording must not reach the player. Nothing was paid either, so the
    // sentence is empty and the box alone speaks.
    const core::GameCore::Outcome outcome =
        face.core.act(Action::Hint, [] { throw std::runtime_error("vector::at"); });
    EXPECT_FALSE(outcome.ranToItsEnd);
    EXPECT_EQ(outcome.sentence, "");
    EXPECT_EQ(face.shown, std::vector<std::string> { "" });
}

TEST(GameCore, ticksUnderAnActionsBoxAreNotItsCostAndAFailedTickIsReported)
{
    Face face;
    face.start();
    face.window.countdownOn = true;
    // No guard is needed here, unlike with a bare recorder: the core's tick keeps its writes out
    // of the running action by itself.
    face.window.whileBoxOpen = [&face] {
        for (int tick = 0; tick < 3; ++tick)
            EXPECT_TRUE(face.core.tick([&face] { face.core.gameRules().CountdownTick(); }));
    };
    EXPECT_EQ(face.core.act(Action::Hint, [&face] { face.core.gameRules().BuyHint(); }).sentence,
        "Hint, 10 taken. Money -13.");

    face.window.whileBoxOpen = nullptr;
    // A tick has to read the money before it can take one from it, so this text makes it throw.
    // The core turns that into a false result and an error box, and the text stays as it was.
    face.window.money = "abc";
    EXPECT_FALSE(face.core.tick([&face] { face.core.gameRules().CountdownTick(); }));
    // A single entry also shows that the hint and the three good ticks above reported no error.
    EXPECT_EQ(face.shown, std::vector<std::string> { "''abc'' is not a valid integer value" });
    EXPECT_EQ(face.window.money, "abc");
}

} // namespace
