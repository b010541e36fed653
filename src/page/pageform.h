// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "gamerules.h"
#include "pagegamewindow.h"
#include "randomsource.h"
#include "recordingwindow.h"

namespace page {

// The game's form in a web page. Its elements hold the game's state; each handler only calls
// the rule for its event.
class TForm1
{
public:
    TForm1();
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    void Button5Click();
    void Timer1Timer();
    void Button6Click();
    void Button7Click();
    void Button2Click();
    void Button1Click();
    void Button4Click();
    void Button3Click();
    void Button8Click();
    void StringGrid1SelectCell(int ACol, int ARow, bool &CanSelect);
    void Button9Click();

    // Notes what each action writes, so that the page can tell a screen reader what it did.
    announce::RecordingWindow &recorder() { return m_recorder; }

private:
    PageGameWindow m_gameWindow;
    announce::RecordingWindow m_recorder { m_gameWindow };
    rules::MersenneRandomSource m_random;
    rules::GameRules m_rules;
};

} // namespace page
