// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "pageform.h"

#include <cstdint>
#include <string>

namespace page {

// All three members are built by the time this body runs, in the order the header declares them,
// so the window that the callback writes to already exists.
TForm1::TForm1()
{
    // The table's cells go through a callback because setStringGrid1Cells belongs to
    // PageGameWindow alone, not to the GameWindow interface that the rules see.
    m_core.start([this](std::int32_t col, std::int32_t row, const std::string &text) {
        m_gameWindow.setStringGrid1Cells(col, row, text);
    });
}

void TForm1::Button5Click()
{
    m_rules.BuyHint();
}

void TForm1::Timer1Timer()
{
    m_rules.CountdownTick();
}

void TForm1::Button6Click()
{
    m_rules.SpeedUp();
}

void TForm1::Button7Click()
{
    m_rules.SlowDown();
}

void TForm1::Button2Click()
{
    m_rules.PickNumber(rules::Cell::Button2);
}

void TForm1::Button1Click()
{
    m_rules.PickNumber(rules::Cell::Button1);
}

void TForm1::Button4Click()
{
    m_rules.PickNumber(rules::Cell::Button4);
}

void TForm1::Button3Click()
{
    m_rules.PickNumber(rules::Cell::Button3);
}

void TForm1::Button8Click()
{
    m_rules.ClaimNoMultiples();
}

void TForm1::StringGrid1SelectCell(int ACol, int ARow, bool &CanSelect)
{
    // CanSelect keeps the value the caller gave it; a choice that fails shows only as an exception
    // leaving ChooseFactor.
    static_cast<void>(CanSelect);
    m_rules.ChooseFactor(ACol, ARow);
}

void TForm1::Button9Click()
{
    m_rules.ClaimPrimeNumber();
}

} // namespace page
