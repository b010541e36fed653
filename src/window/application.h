// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "exception.h"
#include "report.h"

#include <QString>

#include <functional>
#include <utility>

// The application-wide services the window reports through: the title that captions the game's
// boxes, the boxes themselves, and the report of an error that escapes start-up or an action.
namespace Application {

// Call once the QApplication exists: sets the tool tip timing.
void Initialize();

// The executable's file name, cut at its first "." with every character after the first in
// lower case; it captions the error box and every message box.
QString Title();
QString TitleFromFileName(const QString &fileName);

// The executable's file name without its folder; it captions the math library's box.
QString ExeName();

// Modal boxes owned by the active window; each returns once the player has closed it. The error
// box shows the exception's report text (report::ReportText).
void ShowException(const rules::Exception &error);
void ShowMessage(const QString &text);
void ShowMathError(const QString &text);

// Runs start-up and the message loop. An error that escapes them is reported as
// HandleException reports it; either way the program then ends normally, so the result is
// always 0.
int Run(const std::function<void()> &startUpAndLoop) noexcept;

// Reports the exception being handled through ShowException; call it from a catch block only.
// An error of the game's family is shown as it is. Anything else is shown as an Exception with
// the empty message, at start-up and in a handler alike: its text, if it has one, is the
// library's and not meant for a player.
void HandleException() noexcept;

// Runs a handler and reports whatever it throws, so that no exception ever unwinds into Qt.
// Returns whether the handler ran to its end.
template <typename Handler> bool Dispatch(Handler &&handler) noexcept
{
    return report::Dispatch(std::forward<Handler>(handler), ShowException);
}

} // namespace Application
