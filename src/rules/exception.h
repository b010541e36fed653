// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace rules {

// The one family of errors whose message the game reports to the player.
class Exception : public std::exception
{
public:
    explicit Exception(std::string message)
        : m_message(std::move(message))
    {
    }

    // The whole message: what() stops at the first NUL, which a pasted text may hold.
    const std::string &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// A text that is not an integer; the message quotes the text as it was read.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace rules
