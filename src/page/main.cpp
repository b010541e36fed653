// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The page's entry: builds the form once the page's script is there, and binds each event that
// the page's script passes on to its handler, through the same error edge as the desktop.
#include "announcement.h"
#include "pageform.h"
#include "pagegamewindow.h"
#include "report.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <utility>

namespace {

std::optional<page::TForm1> Form1;

template <typename Handler> bool dispatch(Handler &&handler) noexcept
{
    return report::Dispatch(std::forward<Handler>(handler), page::ShowErrorBox);
}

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
    Form1->recorder().begin();
    const bool ranToItsEnd = dispatch([handler] { ((*Form1).*handler)(); });
    say(announce::Sentence(action, Form1->recorder().take(), ranToItsEnd));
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

// A tick is never told, and may come while an action waits for its box: what it writes is not
// that action's.
EMSCRIPTEN_KEEPALIVE void Timer1Timer()
{
    if (!Form1)
        return;
    const announce::RecordingWindow::Unnoted ticking(Form1->recorder());
    dispatch([] { Form1->Timer1Timer(); });
}

// 1 when the current cell may move to (ACol, ARow). A failed choice keeps it where it was; so
// does a choice whose box is still open, since its answer comes only after the call returned.
// The new factor is told by the factor's own live region in the page, not a second time here.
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
