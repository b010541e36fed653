// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "pagegamewindow.h"

#include "report.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

using emscripten::val;

// Texts cross with their length, so that a NUL in what the player typed goes across too. The
// page's script decodes them. (The bodies are JavaScript: kept out of the C++ formatter's way.)
// clang-format off
EM_ASYNC_JS(void, waitForBox, (const char *kind, const char *caption, std::size_t captionLength,
                               const char *text, std::size_t textLength), {
    await ZornitaPage.showBox(UTF8ToString(kind), ZornitaPage.decodeUtf8(HEAPU8, caption, captionLength),
                              ZornitaPage.decodeUtf8(HEAPU8, text, textLength));
});

EM_JS(void, showBoxLater, (const char *kind, const char *caption, std::size_t captionLength,
                           const char *text, std::size_t textLength), {
    ZornitaPage.showBox(UTF8ToString(kind), ZornitaPage.decodeUtf8(HEAPU8, caption, captionLength),
                        ZornitaPage.decodeUtf8(HEAPU8, text, textLength));
});
// clang-format on

namespace {

val zornitaPage()
{
    return val::global("ZornitaPage");
}

const char *cellId(rules::Cell cell)
{
    switch (cell) {
    case rules::Cell::Button1:
        return "Button1";
    case rules::Cell::Button2:
        return "Button2";
    case rules::Cell::Button3:
        return "Button3";
    case rules::Cell::Button4:
        break;
    }
    return "Button4";
}

// A box that waits for the player suspends the action that opened it, and only one action can
// be suspended at a time. A tick whose error comes while another box is open (nothing in play
// does that) gets its box shown all the same, without waiting for it.
void showBox(const char *kind, const std::string &caption, const std::string &text)
{
    if (zornitaPage().call<bool>("boxOpen"))
        showBoxLater(kind, caption.data(), caption.size(), text.data(), text.size());
    else
        waitForBox(kind, caption.data(), caption.size(), text.data(), text.size());
}

} // namespace

namespace page {

PageGameWindow::PageGameWindow()
    : m_page(zornitaPage())
{
}

std::string PageGameWindow::buttonCaption(rules::Cell cell) const
{
    return m_page.call<std::string>("buttonCaption", std::string(cellId(cell)));
}

void PageGameWindow::setButtonCaption(rules::Cell cell, const std::string &caption)
{
    m_page.call<void>("setButtonCaption", std::string(cellId(cell)), caption);
}

std::string PageGameWindow::edit1Text() const
{
    return m_page.call<std::string>("text", std::string("Edit1"));
}

void PageGameWindow::setEdit1Text(const std::string &text)
{
    m_page.call<void>("setText", std::string("Edit1"), text);
}

std::string PageGameWindow::comboBox1Text() const
{
    return m_page.call<std::string>("text", std::string("ComboBox1"));
}

void PageGameWindow::setLabel3Caption(const std::string &caption)
{
    m_page.call<void>("setText", std::string("Label3"), caption);
}

std::string PageGameWindow::stringGrid1Cells(std::int32_t col, std::int32_t row) const
{
    return m_page.call<std::string>("gridCell", col, row);
}

void PageGameWindow::setStringGrid1Cells(
    std::int32_t col, std::int32_t row, const std::string &text)
{
    m_page.call<void>("setGridCell", col, row, text);
}

bool PageGameWindow::checkBox1Checked() const
{
    return m_page.call<bool>("checked", std::string("CheckBox1"));
}

std::uint32_t PageGameWindow::timer1Interval() const
{
    return m_page.call<std::uint32_t>("timerInterval");
}

void PageGameWindow::setTimer1Interval(std::uint32_t milliseconds)
{
    // The page's timer restarts its period only when it changes, as the desktop's does.
    m_page.call<void>("setTimerInterval", milliseconds);
}

void PageGameWindow::setButton6Enabled(bool enabled)
{
    m_page.call<void>("setEnabled", std::string("Button6"), enabled);
}

void PageGameWindow::setButton7Enabled(bool enabled)
{
    m_page.call<void>("setEnabled", std::string("Button7"), enabled);
}

void PageGameWindow::setEdit2Text(const std::string &text)
{
    m_page.call<void>("setText", std::string("Edit2"), text);
}

void PageGameWindow::showMessage(const std::string &text)
{
    showBox("message", Title(), text);
}

void PageGameWindow::showMathError(const std::string &text)
{
    showBox("error", ProgramFileName(), text);
}

std::string PageGameWindow::decimalSeparator() const
{
    return m_page.call<std::string>("decimalSeparator");
}

std::string ProgramFileName()
{
    return zornitaPage().call<std::string>("programFileName");
}

std::string Title()
{
    static const std::string title = report::TitleFromFileName(ProgramFileName(),
        [](const std::string &text) { return val(text).call<std::string>("toLowerCase"); });
    return title;
}

void ShowException(const rules::Exception &error)
{
    showBox("error", Title(), report::ReportText(error.message()));
}

} // namespace page
