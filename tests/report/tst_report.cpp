// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "exception.h"
#include "report.h"

#include <gtest/gtest.h>

#include <cctype>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A message as thrown and the text the box should show for it.
struct TextCase
{
    const char *name;
    std::string message;
    std::string shown;
};

TEST(Report, fullStopIsAppendedOnlyAfterACharacterBeyondThePoint)
{
    // The rule looks at the last character alone and compares it with the point, code 46. Comma
    // (44) and hyphen (45) are below it and get nothing, while slash (47) is the first one beyond
    // it. The Cyrillic row ends in a UTF-8 byte above 127, which would count as below the point if
    // bytes were compared as signed. The NUL row passes explicit lengths, because a plain literal
    // would end at the NUL.
    const TextCase cases[] = {
        { "conversion error", "''abc'' is not a valid integer value",
            "''abc'' is not a valid integer value." },
        { "already a full stop", "Done.", "Done." },
        { "empty stays empty", "", "" },
        { "exclamation mark is below the point", "Stop!", "Stop!" },
        { "trailing space is below the point", "abc ", "abc " },
        { "comma and hyphen are below the point", "a,-", "a,-" },
        { "slash is just beyond the point", "a/", "a/." },
        { "digit", "42", "42." },
        { "Cyrillic letter", "Делитель", "Делитель." },
        { "NUL inside the message is kept", std::string("a\0b", 3), std::string("a\0b.", 4) },
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report::ReportText(c.message), c.shown);
    }
}

std::string asciiLower(const std::string &text)
{
    std::string lowered = text;
    // The cast matters: std::tolower is undefined for negative values, which is what a non-ASCII
    // byte becomes where char is signed.
    for (char &c : lowered)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

TEST(Report, titleIsTheFileNameCutAtItsFirstPointWithTheRestLowered)
{
    // "MYGAME.OLD.EXE" is cut at the first point to "MYGAME", then M is kept and the rest lowered,
    // giving "Mygame". The first character is never raised, so "zORNITA" keeps its small z. A name
    // that starts with a point has nothing before the cut and gives an empty title.
    const struct
    {
        const char *name;
        const char *fileName;
        const char *title;
    } cases[] = {
        { "executable", "zornita.exe", "zornita" },
        { "page", "zornita.html", "zornita" },
        { "capital first", "Zornita.exe", "Zornita" },
        { "renamed copy", "MYGAME.OLD.EXE", "Mygame" },
        { "renamed page", "MYGAME.OLD.HTML", "Mygame" },
        { "first character left as it is", "zORNITA", "zornita" },
        { "no point", "GAME", "Game" },
        { "point first", ".hidden", "" },
        { "empty", "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report::TitleFromFileName(c.fileName, asciiLower), c.title);
    }
}

TEST(Report, titleKeepsAWholeFirstCharacterAndLowersOnlyTheRest)
{
    std::vector<std::string> lowered;
    // Marks its result with brackets and notes its input, so the test sees exactly which part was
    // handed over, and that it was handed over once.
    const auto lower = [&lowered](const std::string &text) {
        lowered.push_back(text);
        return std::string("<") + text + ">";
    };
    // The first letter takes two bytes in UTF-8. Keeping just one byte would split it and pass a
    // broken half to the lowering function. The extension is cut off before lowering.
    EXPECT_EQ(report::TitleFromFileName("ЁЛКА.exe", lower), "Ё<ЛКА>");
    EXPECT_EQ(lowered, std::vector<std::string> { "ЛКА" });
}

struct ErrorCase
{
    const char *name;
    // A plain function pointer is enough, as lambdas without captures convert to it.
    void (*raise)();
    std::string shown;
};

// What a face's ShowException is given: the message of each exception it shows.
struct ShownExceptions
{
    std::vector<std::string> messages;

    // The callback holds a pointer to this object, so the object must outlive every dispatch that
    // uses it.
    report::ShowException show()
    {
        return [this](const rules::Exception &error) { messages.push_back(error.message()); };
    }
};

TEST(Report, handlerErrorsShowTheGamesExceptionAndAnythingElseAnEmptyOne)
{
    // The last row throws an int, which no handler for std::exception would catch, so the dispatch
    // needs a catch-all. The two library errors carry texts of their own, and neither may show.
    const ErrorCase cases[] = {
        { "game's error", [] { throw rules::Exception("Bad"); }, "Bad" },
        { "conversion error",
            [] { throw rules::EConvertError("''x'' is not a valid integer value"); },
            "''x'' is not a valid integer value" },
        { "library's error", [] { throw std::runtime_error("vector::at"); }, "" },
        { "out of memory", [] { throw std::bad_alloc(); }, "" },
        { "not even an exception", [] { throw 42; }, "" },
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        ShownExceptions shown;
        const bool ranToItsEnd = report::Dispatch(c.raise, shown.show());
        EXPECT_FALSE(ranToItsEnd);
        // Exactly one box for each failure, even where its message is empty.
        EXPECT_EQ(shown.messages, std::vector<std::string> { c.shown });
    }
}

TEST(Report, theGamesExceptionIsShownAsItWasThrown)
{
    bool conversionError = false;
    report::Dispatch([] { throw rules::EConvertError("''x'' is not a valid integer value"); },
        [&conversionError](const rules::Exception &error) {
            // The cast succeeds only if the handler gets the thrown object by reference. A copy
            // made as the base type would lose the derived one.
            conversionError = dynamic_cast<const rules::EConvertError *>(&error) != nullptr;
        });
    EXPECT_TRUE(conversionError);
}

TEST(Report, handlerThatRunsToItsEndShowsNoBox)
{
    int runs = 0;
    ShownExceptions shown;
    // The handler must run once and the result must be true, the value the faces use to tell a
    // finished action from a failed one.
    EXPECT_TRUE(report::Dispatch([&runs] { ++runs; }, shown.show()));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shown.messages.empty());
}

TEST(Report, boxThatFailsItselfIsSwallowed)
{
    // The box throws while the first error is being handled. That second exception must not leave
    // the dispatch, and the result still reports the handler's failure.
    EXPECT_FALSE(report::Dispatch([] { throw rules::Exception("Bad"); },
        [](const rules::Exception &) { throw std::bad_alloc(); }));
}

} // namespace
