// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "announcement.h"
#include "gamerules.h"
#include "gamewindow.h"
#include "randomsource.h"
#include "recordingwindow.h"
#include "report.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace core {

// The game behind one face: the rules on that face's window, with what each action writes noted
// on the way, and the one random source. A face builds it, binds its events to act() and tick(),
// shows its boxes through the ShowException it gives, and speaks the sentences it gets back.
class GameCore
{
public:
    // Writes one cell of the factor table; the table is filled only while the face is built.
    using TableWriter =
        std::function<void(std::int32_t col, std::int32_t row, const std::string &text)>;

    GameCore(rules::GameWindow &window, report::ShowException showException,
        rules::GameRules::Clock clock = rules::GameRules::defaultClock);
    GameCore(const GameCore &) = delete;
    GameCore &operator=(const GameCore &) = delete;

    // Start-up, once: fills the factor table, seeds the random source and deals the first four
    // numbers.
    void start(const TableWriter &writeCell);

    struct Outcome
    {
        // False when the action ended in the error box.
        bool ranToItsEnd;
        // What a screen reader is told; empty when there is nothing to tell.
        std::string sentence;
    };

    // Runs one action's handler through the error edge, then makes the sentence that tells what
    // it did. A box that the handler opens has closed by the time this returns.
    template <typename Handler> Outcome act(announce::Action action, Handler &&handler)
    {
        m_recorder.begin();
        const bool ranToItsEnd = report::Dispatch(std::forward<Handler>(handler), m_showException);
        std::string sentence = announce::Sentence(action, m_recorder.take(), ranToItsEnd);
        return { ranToItsEnd, std::move(sentence) };
    }

    // Runs a tick's handler through the error edge. A tick is never told, and may come while an
    // action waits for its box: what it writes is not that action's.
    template <typename Handler> bool tick(Handler &&handler)
    {
        const announce::RecordingWindow::Unnoted ticking(m_recorder);
        return report::Dispatch(std::forward<Handler>(handler), m_showException);
    }

    rules::GameRules &gameRules() { return m_rules; }
    const rules::GameRules &gameRules() const { return m_rules; }

private:
    announce::RecordingWindow m_recorder;
    rules::MersenneRandomSource m_random;
    rules::GameRules m_rules;
    report::ShowException m_showException;
};

} // namespace core
