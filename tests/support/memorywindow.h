// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "gamerules.h"
#include "gamewindow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The four cells' captions, Button1 to Button4.
using Board = std::array<std::string, 4>;

// Holds every text and value of the window in memory and records the boxes it was asked to
// show. Starts as the window resource leaves a freshly built window, before the first deal.
class MemoryWindow : public rules::GameWindow
{
public:
    MemoryWindow();

    Board cells { "0", "2", "1", "3" };
    std::string money = "0";
    // Every text written into the money box, in order.
    std::vector<std::string> moneyWrites;
    std::string rangeText = "1000";
    std::string factorCaption = "2";
    std::array<std::string, rules::factorTable.size()> grid;
    bool countdownOn = false;
    std::uint32_t interval = 400;
    bool fasterEnabled = true;
    bool slowerEnabled = true;
    std::string speedText = "0,4";
    std::string separator = ".";
    std::vector<std::string> messages;
    std::vector<std::string> mathErrors;
    // Runs while a box is "open", as the countdown's ticks may.
    std::function<void()> whileBoxOpen;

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
};
