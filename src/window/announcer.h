// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

class QString;
class QWidget;

// Tells a screen reader a short sentence about the window, once, without moving the focus and
// without changing anything on the screen: through the platform's own announcement where the
// platform has one.
namespace Announcer {

// Gives the window what its platform needs to announce; call once, while it is built.
void Prepare(QWidget *window);

void Announce(QWidget *window, const QString &sentence);

} // namespace Announcer
