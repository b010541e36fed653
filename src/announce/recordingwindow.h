// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "gamewindow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace announce {

// What one action wrote into the window, in the terms a player would use.
struct Writes
{
    // The captions written into the four cells, in the rules' order; empty where none was.
    std::array<std::optional<std::string>, 4> captions;
    // The money box's changes, each the written value less the one shown just before, as the
    // rules' wrapping 32-bit sum made it, in order; and the last text written.
    std::vector<std::int64_t> moneyChanges;
    std::optional<std::string> money;
    std::optional<std::string> factor;
    std::optional<std::string> speed;
    // Set when the action switched "Faster" or "Slower" off.
    bool fasterOff = false;
    bool slowerOff = false;
    // Set when the period left the shortest (or the longest), where "Faster" (or "Slower") is
    // off: the step switches it on again. The presses that enable a button already on are not
    // told.
    bool fasterOn = false;
    bool slowerOn = false;
    bool messageShown = false;

    int captionsWritten() const;
};

// Stands between the rules and the window: passes every call on, and notes what one action
// writes. The countdown's ticks, which may come while an action waits for its box, are passed
// on without being noted.
class RecordingWindow final : public rules::GameWindow
{
public:
    explicit RecordingWindow(rules::GameWindow &window);

    // Notes the writes from here until take().
    void begin();
    Writes take();

    // While one exists, writes are passed on without being noted.
    class Unnoted
    {
    public:
        explicit Unnoted(RecordingWindow &window);
        ~Unnoted();
        Unnoted(const Unnoted &) = delete;
        Unnoted &operator=(const Unnoted &) = delete;

    private:
        RecordingWindow &m_window;
        bool m_wasNoting;
    };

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

private:
    rules::GameWindow &m_window;
    Writes m_writes;
    bool m_noting = false;
};

} // namespace announce
