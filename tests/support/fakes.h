#pragma once

#include "gamerules.h"
#include "gamewindow.h"
#include "randomsource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

// The four cells' captions, Button1 to Button4.
using Board = std::array<std::string, 4>;

// Holds every text and value of the window in memory and records the boxes it was asked to
// show. Starts as the window resource leaves a freshly built window, before the first deal.
class MemoryWindow : public rules::GameWindow
{
public:
    MemoryWindow()
    {
        for (std::size_t col = 0; col < grid.size(); ++col)
            grid[col] = std::to_string(rules::factorTable[col]);
    }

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

    std::string buttonCaption(rules::Cell cell) const override { return cells[index(cell)]; }
    void setButtonCaption(rules::Cell cell, const std::string &caption) override
    {
        cells[index(cell)] = caption;
    }
    std::string edit1Text() const override { return money; }
    void setEdit1Text(const std::string &text) override
    {
        money = text;
        moneyWrites.push_back(text);
    }
    std::string comboBox1Text() const override { return rangeText; }
    void setLabel3Caption(const std::string &caption) override { factorCaption = caption; }
    std::string stringGrid1Cells(std::int32_t col, std::int32_t row) const override
    {
        if (row != 0 || col < 0 || static_cast<std::size_t>(col) >= grid.size())
            return {};
        return grid[static_cast<std::size_t>(col)];
    }
    bool checkBox1Checked() const override { return countdownOn; }
    std::uint32_t timer1Interval() const override { return interval; }
    void setTimer1Interval(std::uint32_t milliseconds) override { interval = milliseconds; }
    void setButton6Enabled(bool enabled) override { fasterEnabled = enabled; }
    void setButton7Enabled(bool enabled) override { slowerEnabled = enabled; }
    void setEdit2Text(const std::string &text) override { speedText = text; }
    void showMessage(const std::string &text) override
    {
        messages.push_back(text);
        if (whileBoxOpen)
            whileBoxOpen();
    }
    void showMathError(const std::string &text) override
    {
        mathErrors.push_back(text);
        if (whileBoxOpen)
            whileBoxOpen();
    }
    std::string decimalSeparator() const override { return separator; }

private:
    static std::size_t index(rules::Cell cell) { return static_cast<std::size_t>(cell); }
};

// Hands out the given draws in order and counts them; running out is a test failure.
class ScriptedRandom : public rules::RandomSource
{
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<std::int32_t> draws)
        : m_draws(draws)
    {
    }

    void push(std::int32_t draw) { m_draws.push_back(draw); }
    void push(const std::vector<std::int32_t> &draws)
    {
        m_draws.insert(m_draws.end(), draws.begin(), draws.end());
    }
    void seed(std::uint32_t value) override { seeds.push_back(value); }
    std::int32_t draw() override
    {
        if (m_draws.empty())
            throw std::logic_error("the scripted random source ran out of draws");
        const std::int32_t next = m_draws.front();
        m_draws.pop_front();
        ++taken;
        return next;
    }
    std::size_t left() const { return m_draws.size(); }

    int taken = 0;
    std::vector<std::uint32_t> seeds;

private:
    std::deque<std::int32_t> m_draws;
};

// The rules on an in-memory window with scripted draws and a fixed clock.
struct Game
{
    MemoryWindow window;
    ScriptedRandom random;
    rules::GameRules rules { window, random, [] { return std::time_t { 0 }; } };

    // Chooses the factor as the player does, through its entry in the factor table.
    void chooseFactor(std::int32_t factor)
    {
        for (std::int32_t col = 0; col < std::int32_t(window.grid.size()); ++col) {
            if (window.stringGrid1Cells(col, 0) == std::to_string(factor)) {
                rules.ChooseFactor(col, 0);
                return;
            }
        }
        throw std::logic_error("the factor table has no such factor");
    }
};
