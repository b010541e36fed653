// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

class QWidget;

// Shows the main window as its launcher asked: maximised or minimised when a shortcut set to
// run that way (or `start /max`, `start /min`) started the game, otherwise at its own size.
// Only Windows hands a program such a request.
void showAsLaunched(QWidget &window);
