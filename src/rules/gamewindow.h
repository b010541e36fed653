// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rules {

// The four number buttons, in the order in which the rules always visit them.
enum class Cell { Button1, Button2, Button3, Button4 };

inline constexpr Cell allCells[] = { Cell::Button1, Cell::Button2, Cell::Button3, Cell::Button4 };

// A cell's place in that order, from 0.
constexpr std::size_t cellIndex(Cell cell)
{
    return static_cast<std::size_t>(cell);
}

// Everything the rules read from or write to the window. The window is the game's store: the
// rules keep no copy of a caption or text between two actions. Texts are UTF-8.
class GameWindow
{
public:
    virtual ~GameWindow() = default;

    virtual std::string buttonCaption(Cell cell) const = 0;
    virtual void setButtonCaption(Cell cell, const std::string &caption) = 0;

    // The money.
    virtual std::string edit1Text() const = 0;
    virtual void setEdit1Text(const std::string &text) = 0;

    // The range limit, as the player left it.
    virtual std::string comboBox1Text() const = 0;

    // The factor display.
    virtual void setLabel3Caption(const std::string &caption) = 0;

    // The factor table.
    virtual std::string stringGrid1Cells(std::int32_t col, std::int32_t row) const = 0;

    // The countdown switch.
    virtual bool checkBox1Checked() const = 0;

    // The tick period in milliseconds; writing a different one restarts the period.
    virtual std::uint32_t timer1Interval() const = 0;
    virtual void setTimer1Interval(std::uint32_t milliseconds) = 0;

    // "Faster" and "Slower".
    virtual void setButton6Enabled(bool enabled) = 0;
    virtual void setButton7Enabled(bool enabled) = 0;

    // The speed text.
    virtual void setEdit2Text(const std::string &text) = 0;

    // A modal box with the text and one OK button; returns once the player has closed it.
    virtual void showMessage(const std::string &text) = 0;

    // The math library's modal error box for a logarithm without a value, such as
    // "log10: SING error"; returns once the player has closed it.
    virtual void showMathError(const std::string &text) = 0;

    // The decimal separator of the user's regional settings.
    virtual std::string decimalSeparator() const = 0;
};

} // namespace rules
