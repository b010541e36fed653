// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "recordingwindow.h"

#include "gamerules.h"
#include "inttext.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace announce {

int Writes::captionsWritten() const
{
    return int(std::count_if(captions.begin(), captions.end(),
        [](const std::optional<std::string> &caption) { return caption.has_value(); }));
}

RecordingWindow::RecordingWindow(rules::GameWindow &window)
    : m_window(window)
{
}

void RecordingWindow::begin()
{
    m_writes = Writes();
    m_noting = true;
}

Writes RecordingWindow::take()
{
    m_noting = false;
    return std::exchange(m_writes, Writes());
}

RecordingWindow::Unnoted::Unnoted(RecordingWindow &window)
    : m_window(window)
    , m_wasNoting(window.m_noting)
{
    m_window.m_noting = false;
}

RecordingWindow::Unnoted::~Unnoted()
{
    m_window.m_noting = m_wasNoting;
}

std::string RecordingWindow::buttonCaption(rules::Cell cell) const
{
    return m_window.buttonCaption(cell);
}

void RecordingWindow::setButtonCaption(rules::Cell cell, const std::string &caption)
{
    m_window.setButtonCaption(cell, caption);
    if (m_noting)
        m_writes.captions[rules::cellIndex(cell)] = caption;
}

std::string RecordingWindow::edit1Text() const
{
    return m_window.edit1Text();
}

void RecordingWindow::setEdit1Text(const std::string &text)
{
    if (m_noting) {
        // The money box only ever holds the rules' integer texts; the change is taken from what
        // it showed, ticks included, so that a tick during a box is not counted as the action's.
        // The money wraps around, so the change is the wrapped difference: the amount the rules
        // added, not the distance between the two values.
        const auto before = std::uint32_t(rules::StrToInt(m_window.edit1Text()));
        const auto after = std::uint32_t(rules::StrToInt(text));
        m_writes.moneyChanges.push_back(std::int32_t(after - before));
        m_writes.money = text;
    }
    m_window.setEdit1Text(text);
}

std::string RecordingWindow::comboBox1Text() const
{
    return m_window.comboBox1Text();
}

void RecordingWindow::setLabel3Caption(const std::string &caption)
{
    m_window.setLabel3Caption(caption);
    if (m_noting)
        m_writes.factor = caption;
}

std::string RecordingWindow::stringGrid1Cells(std::int32_t col, std::int32_t row) const
{
    return m_window.stringGrid1Cells(col, row);
}

bool RecordingWindow::checkBox1Checked() const
{
    return m_window.checkBox1Checked();
}

std::uint32_t RecordingWindow::timer1Interval() const
{
    return m_window.timer1Interval();
}

void RecordingWindow::setTimer1Interval(std::uint32_t milliseconds)
{
    if (m_noting) {
        // At a bound of the period one speed button is off; only the bounds' steps turn it back
        // on. Told from the period, not the button, whose state the window does not give.
        const std::uint32_t before = m_window.timer1Interval();
        if (milliseconds != before) {
            m_writes.fasterOn = m_writes.fasterOn || before == rules::shortestPeriodMs;
            m_writes.slowerOn = m_writes.slowerOn || before == rules::longestPeriodMs;
        }
    }
    m_window.setTimer1Interval(milliseconds);
}

void RecordingWindow::setButton6Enabled(bool enabled)
{
    m_window.setButton6Enabled(enabled);
    if (m_noting && !enabled)
        m_writes.fasterOff = true;
}

void RecordingWindow::setButton7Enabled(bool enabled)
{
    m_window.setButton7Enabled(enabled);
    if (m_noting && !enabled)
        m_writes.slowerOff = true;
}

void RecordingWindow::setEdit2Text(const std::string &text)
{
    m_window.setEdit2Text(text);
    if (m_noting)
        m_writes.speed = text;
}

void RecordingWindow::showMessage(const std::string &text)
{
    if (m_noting)
        m_writes.messageShown = true;
    m_window.showMessage(text);
}

void RecordingWindow::showMathError(const std::string &text)
{
    m_window.showMathError(text);
}

std::string RecordingWindow::decimalSeparator() const
{
    return m_window.decimalSeparator();
}

} // namespace announce
