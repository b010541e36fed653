// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "announcement.h"
#include "formgamewindow.h"
#include "gamecore.h"
#include "gamerules.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QPushButton;
class QTimer;

namespace Ui {
class TForm1;
}

// The game's one window. Its widgets hold the game's state; each handler only calls the rule
// for its event.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    // Tests give the clock that seeds the game's random source, so that a game can be replayed.
    TForm1(QWidget *parent, rules::GameRules::Clock clock);
    ~TForm1() override;

    void Button5Click();
    void Timer1Timer();
    void Button6Click();
    void Button7Click();
    void Button2Click();
    void Button1Click();
    void Button4Click();
    void Button3Click();
    void Button8Click();
    void StringGrid1SelectCell(int ACol, int ARow, bool &CanSelect);
    void Button9Click();

    const rules::GameRules &gameRules() const { return m_rules; }
    QPushButton *cellButton(rules::Cell cell) const { return m_gameWindow.cellButton(cell); }

signals:
    // After each action of the player's, once its handler has returned (and any box it opened
    // has closed): the sentence that tells a screen reader what it did, as the form announces it.
    void announced(const QString &sentence);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void bindClick(QAbstractButton *button, void (TForm1::*handler)(), announce::Action action);
    // Runs an action's handler as the game core runs it, then tells what it did. Returns whether
    // the handler ran to its end.
    template <typename Handler> bool act(announce::Action action, Handler &&handler);

    std::unique_ptr<Ui::TForm1> ui;
    QTimer *Timer1;
    FormGameWindow m_gameWindow;
    core::GameCore m_core;
    rules::GameRules &m_rules = m_core.gameRules();
    // While the form itself holds the keyboard focus, the disabled component whose place in the
    // tab order it holds.
    QPointer<QWidget> m_focusPlace;
};
