// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <QPushButton>

// A push button that Enter clicks while it has the focus, as Space does.
//
// Qt's push buttons take Enter only as default buttons of a dialog, and autoDefault changes their
// look; this one clicks on Return and keypad Enter itself, once per press: auto-repeat of a held
// key does not click again. A disabled button gets no keys or mouse clicks at all.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
