// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "formgamewindow.h"

#include "application.h"
#include "fonts.h"
#include "ui_Unit1.h"

#include <QLocale>
#include <QTimer>

// Keeps references only, so the form's widgets and the timer must outlive this object. TForm1
// declares it after both, and so builds it after them.
FormGameWindow::FormGameWindow(Ui::TForm1 &ui, QTimer &timer1)
    : m_ui(ui)
    , m_timer1(timer1)
{
}

// Button4 leaves the switch for the shared return, so every path yields a button. With no default
// case, compilers can warn when a new Cell is not handled.
QPushButton *FormGameWindow::cellButton(rules::Cell cell) const
{
    switch (cell) {
    case rules::Cell::Button1:
        return m_ui.Button1;
    case rules::Cell::Button2:
        return m_ui.Button2;
    case rules::Cell::Button3:
        return m_ui.Button3;
    case rules::Cell::Button4:
        break;
    }
    return m_ui.Button4;
}

// Texts cross to the rules as UTF-8, here and in the other methods, so a string's size counts
// bytes, not characters: "é" takes two.
std::string FormGameWindow::buttonCaption(rules::Cell cell) const
{
    return cellButton(cell)->text().toStdString();
}

void FormGameWindow::setButtonCaption(rules::Cell cell, const std::string &caption)
{
    QPushButton *target = cellButton(cell);
    target->setText(QString::fromStdString(caption));
    // Has to follow setText, since it measures the caption the button holds now.
    fitFontToText(*target);
}

std::string FormGameWindow::edit1Text() const
{
    return m_ui.Edit1->text().toStdString();
}

void FormGameWindow::setEdit1Text(const std::string &text)
{
    m_ui.Edit1->setText(QString::fromStdString(text));
}

std::string FormGameWindow::comboBox1Text() const
{
    return m_ui.ComboBox1->currentText().toStdString();
}

void FormGameWindow::setLabel3Caption(const std::string &caption)
{
    m_ui.Label3->setText(QString::fromStdString(caption));
    // A label outside a layout keeps its old size on setText, and a longer caption would be cut
    // off.
    m_ui.Label3->adjustSize();
}

std::string FormGameWindow::stringGrid1Cells(std::int32_t col, std::int32_t row) const
{
    // Column first, as the grid's own cells() takes them; a cell that was never filled reads as an
    // empty string.
    return m_ui.StringGrid1->cells(col, row).toStdString();
}

bool FormGameWindow::checkBox1Checked() const
{
    return m_ui.CheckBox1->isChecked();
}

std::uint32_t FormGameWindow::timer1Interval() const
{
    return static_cast<std::uint32_t>(m_timer1.interval());
}

void FormGameWindow::setTimer1Interval(std::uint32_t milliseconds)
{
    // QTimer restarts the period on every write; only a different period should.
    if (milliseconds != timer1Interval())
        m_timer1.setInterval(static_cast<int>(milliseconds));
}

void FormGameWindow::setButton6Enabled(bool enabled)
{
    m_ui.Button6->setEnabled(enabled);
}

void FormGameWindow::setButton7Enabled(bool enabled)
{
    m_ui.Button7->setEnabled(enabled);
}

void FormGameWindow::setEdit2Text(const std::string &text)
{
    m_ui.Edit2->setText(QString::fromStdString(text));
}

void FormGameWindow::showMessage(const std::string &text)
{
    // Returns only when the player has closed the box, so the rule that called it goes on after
    // that.
    Application::ShowMessage(QString::fromStdString(text));
}

void FormGameWindow::showMathError(const std::string &text)
{
    Application::ShowMathError(QString::fromStdString(text));
}

std::string FormGameWindow::decimalSeparator() const
{
    // Asks for the system's locale rather than the program's default one, so the separator follows
    // the player's settings, such as "," or ".". It is a string because it need not be a single
    // byte in UTF-8.
    return QLocale::system().decimalPoint().toStdString();
}
