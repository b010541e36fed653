// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "boxwatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr int focusPollMs = 5;

} // namespace

BoxWatcher::BoxWatcher(QTimer *ticks)
    : m_timer(ticks)
{
    qApp->installEventFilter(this);
}

BoxWatcher::~BoxWatcher()
{
    qApp->removeEventFilter(this);
}

QMessageBox *BoxWatcher::openBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

void BoxWatcher::clear()
{
    seen.clear();
    m_ticks.clear();
}

bool BoxWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && !box->property("watched").toBool())
            watch(box);
    }
    return QObject::eventFilter(watched, event);
}

void BoxWatcher::watch(QMessageBox *box)
{
    box->setProperty("watched", true);
    const qsizetype index = seen.size();
    seen.append({ box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
        box->textFormat() });
    m_ticks.append(0);
    // The box lives until the action that showed it returns, so ticks that come after it was
    // closed but before that still count as ticks under it.
    ++m_open;
    connect(box, &QObject::destroyed, this, [this] { --m_open; });
    if (onShow)
        onShow(*box);

    const int hold = holdForTicks;
    if (m_timer) {
        auto ticksLeft = std::make_shared<int>(hold);
        // Connected after the game's own handler, so a tick has been handled when it is counted.
        connect(m_timer, &QTimer::timeout, box, [this, box, index, ticksLeft] {
            if (index < m_ticks.size())
                ++m_ticks[index];
            if (*ticksLeft > 0 && --*ticksLeft == 0)
                close(box, index);
        });
    }
    if (hold == 0 || !m_timer)
        QMetaObject::invokeMethod(
            box, [this, box, index] { close(box, index); }, Qt::QueuedConnection);
}

void BoxWatcher::close(QMessageBox *box, qsizetype index)
{
    if (!box->isVisible())
        return;
    if (closeWith == CloseWith::EnterKey) {
        pressEnter(box, index);
        return;
    }
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

void BoxWatcher::pressEnter(QMessageBox *box, qsizetype index)
{
    // The box takes the keyboard once it is active, which may come a little after it shows.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !box->isAncestorOf(focused)) {
        QTimer::singleShot(focusPollMs, box, [this, box, index] { pressEnter(box, index); });
        return;
    }
    QTest::keyClick(focused, Qt::Key_Return);
    if (box->isVisible()) {
        // Recorded again, so that the test sees a box that Enter left open; closed all the same
        // rather than left to hang.
        seen.append(seen.value(index));
        box->reject();
    }
}
