// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "exception.h"

#include <functional>
#include <string>
#include <string_view>

// How the game reports an error that escapes start-up or an action, whatever draws its boxes.
// Texts are UTF-8.
namespace report {

// The message of an error box: a full stop is appended when the last character comes after "."
// in code order.
std::string ReportText(const std::string &message);

// The program's file name cut at its first ".", its first character kept and every character
// after it given to lower (which lowers by the toolkit's Unicode rules).
std::string TitleFromFileName(
    std::string_view fileName, const std::function<std::string(const std::string &)> &lower);

// A face's ShowException: shows the error box for one exception, its report text made from the
// message, and returns once the player has closed it.
using ShowException = std::function<void(const rules::Exception &error)>;

// Reports the exception being handled through showException; call it from a catch block only.
// An error of the game's family is shown as it is. Anything else is shown as an Exception with
// the empty message, at start-up and in a handler alike: its text, if it has one, is a
// library's and not meant for a player.
void HandleException(const ShowException &showException) noexcept;

// Runs a handler and reports whatever it throws, so that no exception ever unwinds into the
// toolkit. Returns whether the handler ran to its end.
template <typename Handler>
bool Dispatch(Handler &&handler, const ShowException &showException) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        HandleException(showException);
        return false;
    }
}

} // namespace report
