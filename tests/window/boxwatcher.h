// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;

// What one message box showed.
struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;

    bool operator==(const SeenBox &) const = default;
};

// Watches every message box that the application shows, from its Show event on: records what it
// showed and closes it as a player would, as soon as its modal loop runs or after it has stayed
// open over some ticks of a timer.
class BoxWatcher : public QObject
{
public:
    enum class CloseWith { OkButton, EnterKey };

    // Counts and holds boxes over the ticks of the given timer, if any.
    explicit BoxWatcher(QTimer *ticks = nullptr);
    ~BoxWatcher() override;

    QList<SeenBox> seen;
    CloseWith closeWith = CloseWith::OkButton;
    // Ticks over which each further box stays open before it closes; 0 closes it at once.
    int holdForTicks = 0;
    // Runs on each box as it shows, once it is recorded; it may set holdForTicks for that box.
    std::function<void(QMessageBox &box)> onShow;

    // Ticks of the timer that came while the box seen[index] was open, up to the end of the
    // action that opened it.
    int ticksWhileOpen(qsizetype index) const { return m_ticks.value(index); }
    // Boxes shown whose action has not yet returned.
    int openCount() const { return m_open; }
    // Forgets the boxes seen; only while none is open.
    void clear();

    static QMessageBox *openBox();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QMessageBox *box);
    void close(QMessageBox *box, qsizetype index);
    void pressEnter(QMessageBox *box, qsizetype index);

    QTimer *m_timer;
    QList<int> m_ticks;
    int m_open = 0;
};
