// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The page's entry: builds the form once the page's script is there, and binds each event that
// the page's script passes on to its handler, run by the same game core as the desktop's.
#include "announcement.h"
#include "pageform.h"
#include "pagegamewindow.h"
#include "report.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

namespace {

std::optional<page::TForm1> Form1;

void say(const std::string &sentence) noexcept
{
    try {
        emscripten::val::global("ZornitaPage").call<void>("announce", sentence);
    } catch (...) {
        // Telling failed (out of memory, say); the game goes on untold.
    }
}

// An event that comes before the form is built, or after its building failed, finds no form and
// does nothing. Once the handler has returned (a box it opened has closed by then), the page
// tells a screen reader what the action did.
void click(void (page::TForm1::*handler)(), announce::Action action) noexcept
{
    if (!Form1)
        return;
    say(Form1->gameCore().act(action, [handler] { ((*Form1).*handler)(); }).sentence);
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void Button1Click()
{
    click(&page::TForm1::Button1Click, announce::Action::Pick);
}

EMSCRIPTEN_KEEPALIVE void Button2Click()
{
    click(&page::TForm1::Button2Click, announce::Action::Pick);
}

EMSCRIPTEN_KEEPALIVE void Button3Click()
{
    click(&page::TForm1::Button3Click, announce::Action::Pick);
}

EMSCRIPTEN_KEEPALIVE void Button4Click()
{
    click(&page::TForm1::Button4Click, announce::Action::Pick);
}

EMSCRIPTEN_KEEPALIVE void Button5Click()
{
    click(&page::TForm1::Button5Click, announce::Action::Hint);
}

EMSCRIPTEN_KEEPALIVE void Button6Click()
{
    click(&page::TForm1::Button6Click, announce::Action::Faster);
}

EMSCRIPTEN_KEEPALIVE void Button7Click()
{
    click(&page::TForm1::Button7Click, announce::Action::Slower);
}

EMSCRIPTEN_KEEPALIVE void Button8Click()
{
    click(&page::TForm1::Button8Click, announce::Action::NoMultiples);
}

EMSCRIPTEN_KEEPALIVE void Button9Click()
{
    click(&page::TForm1::Button9Click, announce::Action::PrimeNumber);
}

EMSCRIPTEN_KEEPALIVE void Timer1Timer()
{
    if (Form1)
        Form1->gameCore().tick([] { Form1->Timer1Timer(); });
}

// 1 when the current cell may move to (ACol, ARow). A failed choice keeps it where it was; so
// does a choice whose box is still open, since its answer comes only after the call returned.
// The new factor is told by the factor's own live region in the page, not a second time here.
EMSCRIPTEN_KEEPALIVE int StringGrid1SelectCell(int ACol, int ARow)
{
    if (!Form1)
        return 0;
    bool canSelect = true;
    const auto chosen = Form1->gameCore().act(
        announce::Action::Factor, [&] { Form1->StringGrid1SelectCell(ACol, ARow, canSelect); });
    return chosen.ranToItsEnd && canSelect ? 1 : 0;
}

} // extern "C"

int main()
{
    // An error that escapes the building is shown in the error box; the form then stays as the
    // page drew it, blank and inert.
    if (report::Dispatch([] { Form1.emplace(); }, page::ShowException))
        emscripten::val::global("ZornitaPage").call<void>("ready");
    return 0;
}
