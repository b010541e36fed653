// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "Unit1.h"
#include "gamerules.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <memory>

// What the tests of the game window share: a fresh window for each test, shown and active, its
// components found by name, and the four number buttons in the order of the cells.
class FormTest : public QObject
{
protected:
    // Builds the window and waits until it is active, as typing and tool tips need.
    bool showFreshForm()
    {
        m_form = std::make_unique<TForm1>();
        return showForm();
    }
    bool showForm()
    {
        m_form->show();
        m_form->activateWindow();
        return QTest::qWaitForWindowActive(m_form.get());
    }

    template <typename T> T *find(const char *name) const
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no component %s", name);
        return widget;
    }
    QPushButton *button(const char *name) const { return find<QPushButton>(name); }
    QPushButton *cellButton(rules::Cell cell) const { return m_form->cellButton(cell); }
    QString money() const { return find<QLineEdit>("Edit1")->text(); }

    // The factor table's entries as the rules define them.
    static QStringList factorTexts()
    {
        QStringList texts;
        for (const std::int32_t factor : rules::factorTable)
            texts << QString::number(factor);
        return texts;
    }
    static QString hintFor(std::int32_t factor)
    {
        return QString::fromUtf8(rules::HintFor(factor));
    }

    // The four numbers, in the order of the cells: Button1 to Button4.
    void setCells(const QStringList &captions)
    {
        for (const rules::Cell cell : rules::allCells)
            cellButton(cell)->setText(captions.at(qsizetype(rules::cellIndex(cell))));
    }
    QStringList cells() const
    {
        QStringList captions;
        for (const rules::Cell cell : rules::allCells)
            captions << cellButton(cell)->text();
        return captions;
    }

    std::unique_ptr<TForm1> m_form;
};
