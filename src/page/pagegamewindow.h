// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "exception.h"
#include "gamewindow.h"

#include <emscripten/val.h>

#include <string>

namespace page {

// The page's form as the rules see it. Every read and write goes to the page's elements through
// its script's ZornitaPage object, which knows how each component shows its text; this side
// keeps nothing between two calls.
class PageGameWindow final : public rules::GameWindow
{
public:
    PageGameWindow();

    std::string buttonCaption(rules::Cell cell) const override;
    void setButtonCaption(rules::Cell cell, const std::string &caption) override;
    std::string edit1Text() const override;
    void setEdit1Text(const std::string &text) override;
    std::string comboBox1Text() const override;
    void setLabel3Caption(const std::string &caption) override;
    std::string stringGrid1Cells(std::int32_t col, std::int32_t row) const override;
    bool checkBox1Checked() const override;
    std::uint32_t timer1Interval() const override;
    void setTimer1Interval(std::uint32_t milliseconds) override;
    void setButton6Enabled(bool enabled) override;
    void setButton7Enabled(bool enabled) override;
    void setEdit2Text(const std::string &text) override;
    void showMessage(const std::string &text) override;
    void showMathError(const std::string &text) override;
    std::string decimalSeparator() const override;

    // Written only while the form is built.
    void setStringGrid1Cells(std::int32_t col, std::int32_t row, const std::string &text);

private:
    emscripten::val m_page;
};

// The page's own file name ("zornita.html"): in a page it stands for the executable's.
std::string ProgramFileName();
// That name cut at its first "." with the rest in lower case; it captions the error box and
// every message box.
std::string Title();

// Shows the page's error box for one exception, with the report text made from its message, and
// returns once the player has closed it.
void ShowException(const rules::Exception &error);

} // namespace page
