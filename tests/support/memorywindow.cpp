// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "memorywindow.h"

#include <cstddef>

// Stands in for the game's window with plain public fields: the getters return what a test or an
// earlier setter left there, and the setters overwrite it, so a test can arrange and inspect the
// window without widgets. Writes to the money box and both kinds of box are also appended to
// lists, which show order and repeats and not just the last value.
MemoryWindow::MemoryWindow()
{
    for (std::size_t col = 0; col < grid.size(); ++col)
        grid[col] = std::to_string(rules::factorTable[col]);
}

std::string MemoryWindow::buttonCaption(rules::Cell cell) const
{
    return cells[rules::cellIndex(cell)];
}

void MemoryWindow::setButtonCaption(rules::Cell cell, const std::string &caption)
{
    cells[rules::cellIndex(cell)] = caption;
}

std::string MemoryWindow::edit1Text() const
{
    return money;
}

void MemoryWindow::setEdit1Text(const std::string &text)
{
    money = text;
    moneyWrites.push_back(text);
}

std::string MemoryWindow::comboBox1Text() const
{
    return rangeText;
}

void MemoryWindow::setLabel3Caption(const std::string &caption)
{
    factorCaption = caption;
}

std::string MemoryWindow::stringGrid1Cells(std::int32_t col, std::int32_t row) const
{
    // A row other than 0 or a column outside the grid reads as an empty text.
    if (row != 0 || col < 0 || static_cast<std::size_t>(col) >= grid.size())
        return {};
    return grid[static_cast<std::size_t>(col)];
}

bool MemoryWindow::checkBox1Checked() const
{
    return countdownOn;
}

std::uint32_t MemoryWindow::timer1Interval() const
{
    return interval;
}

void MemoryWindow::setTimer1Interval(std::uint32_t milliseconds)
{
    interval = milliseconds;
}

void MemoryWindow::setButton6Enabled(bool enabled)
{
    fasterEnabled = enabled;
}

void MemoryWindow::setButton7Enabled(bool enabled)
{
    slowerEnabled = enabled;
}

void MemoryWindow::setEdit2Text(const std::string &text)
{
    speedText = text;
}

void MemoryWindow::showMessage(const std::string &text)
{
    // Recorded before the hook runs, so the hook already finds this text in the list.
    messages.push_back(text);
    if (whileBoxOpen)
        whileBoxOpen();
}

void MemoryWindow::showMathError(const std::string &text)
{
    mathErrors.push_back(text);
    if (whileBoxOpen)
        whileBoxOpen();
}

std::string MemoryWindow::decimalSeparator() const
{
    return separator;
}
