// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "report.h"

#include "exception.h"

#include <algorithm>

namespace report {

namespace {

    // The length of the UTF-8 sequence that starts with this byte; a stray byte counts as one.
    std::size_t sequenceLength(unsigned char lead)
    {
        if (lead >= 0xF0)
            return 4;
        if (lead >= 0xE0)
            return 3;
        if (lead >= 0xC0)
            return 2;
        return 1;
    }

} // namespace

std::string ReportText(const std::string &message)
{
    // The last byte of a character above U+007F is above "." as well, so bytes compare as
    // characters do here.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

std::string TitleFromFileName(
    std::string_view fileName, const std::function<std::string(const std::string &)> &lower)
{
    const std::string_view name = fileName.substr(0, fileName.find('.'));
    if (name.empty())
        return std::string();
    const std::size_t first =
        std::min(sequenceLength(static_cast<unsigned char>(name.front())), name.size());
    return std::string(name.substr(0, first)) + lower(std::string(name.substr(first)));
}

void HandleException(const ShowException &showException) noexcept
{
    try {
        try {
            throw;
        } catch (const rules::Exception &error) {
            showException(error);
        } catch (...) {
            showException(rules::Exception(std::string()));
        }
    } catch (...) {
        // Reporting failed too (out of memory, say); the game goes on without the box.
    }
}

} // namespace report
