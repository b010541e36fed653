// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The page's entry: builds the form once the page's script is there, and binds each event that
// the page's script passes on to its handler, through the same error edge as the desktop.
#include "pageform.h"
#include "pagegamewindow.h"
#include "report.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <optional>
#include <utility>

namespace {

std::optional<page::TForm1> Form1;

template <typename Handler> bool dispatch(Handler &&handler) noexcept
{
    return report::Dispatch(std::forward<Handler>(handler), page::ShowErrorBox);
}

// An event that comes before the form is built, or after its building failed, finds no form and
// does nothing.
void click(void (page::TForm1::*handler)()) noexcept
{
    if (Form1)
        dispatch([handler] { ((*Form1).*handler)(); });
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void Button1Click()
{
    click(&page::TForm1::Button1Click);
}

EMSCRIPTEN_KEEPALIVE void Button2Click()
{
    click(&page::TForm1::Button2Click);
}

EMSCRIPTEN_KEEPALIVE void Button3Click()
{
    click(&page::TForm1::Button3Click);
}

EMSCRIPTEN_KEEPALIVE void Button4Click()
{
    click(&page::TForm1::Button4Click);
}

EMSCRIPTEN_KEEPALIVE void Button5Click()
{
    click(&page::TForm1::Button5Click);
}

EMSCRIPTEN_KEEPALIVE void Button6Click()
{
    click(&page::TForm1::Button6Click);
}

EMSCRIPTEN_KEEPALIVE void Button7Click()
{
    click(&page::TForm1::Button7Click);
}

EMSCRIPTEN_KEEPALIVE void Button8Click()
{
    click(&page::TForm1::Button8Click);
}

EMSCRIPTEN_KEEPALIVE void Button9Click()
{
    click(&page::TForm1::Button9Click);
}

EMSCRIPTEN_KEEPALIVE void Timer1Timer()
{
    click(&page::TForm1::Timer1Timer);
}

// 1 when the current cell may move to (ACol, ARow). A failed choice keeps it where it was; so
// does a choice whose box is still open, since its answer comes only after the call returned.
EMSCRIPTEN_KEEPALIVE int StringGrid1SelectCell(int ACol, int ARow)
{
    bool canSelect = true;
    if (!Form1 || !dispatch([&] { Form1->StringGrid1SelectCell(ACol, ARow, canSelect); }))
        return 0;
    return canSelect ? 1 : 0;
}

} // extern "C"

int main()
{
    // An error that escapes the building is shown in the error box; the form then stays as the
    // page drew it, blank and inert.
    if (dispatch([] { Form1.emplace(); }))
        emscripten::val::global("ZornitaPage").call<void>("ready");
    return 0;
}
