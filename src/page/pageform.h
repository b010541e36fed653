// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "gamecore.h"
#include "gamerules.h"
#include "pagegamewindow.h"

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

    // Runs each action and tick through the error edge, and makes what the page tells of it.
    core::GameCore &gameCore() { return m_core; }

private:
    PageGameWindow m_gameWindow;
    core::GameCore m_core { m_gameWindow, ShowException };
    rules::GameRules &m_rules = m_core.gameRules();
};

} // namespace page
