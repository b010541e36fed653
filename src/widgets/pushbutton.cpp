// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "pushbutton.h"

#include <QKeyEvent>

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Taken here in every case, so that a dialog's default button never clicks as well.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        break;
    default:
        QPushButton::keyPressEvent(event);
        break;
    }
}
