// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "gamewindow.h"

class QPushButton;
class QTimer;

namespace Ui {
class TForm1;
}

// The rules' view of the main window: every text and value they use, on the real widgets.
class FormGameWindow final : public rules::GameWindow
{
public:
    FormGameWindow(Ui::TForm1 &ui, QTimer &timer1);

    std::string buttonCaption(rules::Cell cell) const override;
    void setButtonCaption(rules::Cell cell, const std::string &caption) override;
    std::string edit1Text() const override;
    void setEdit1Text(const std::string &text) override;
    std::string comboBox1Text() const override;
    void setLabel3Caption(const std::string &caption) override;
    std::string stringGrid1Cells(std::int32_t col, std::int32_t row) const override;
    bool checkBox1Checked() const override;
    std::uint32_t timer1Interval() const override;
    void setTimer1Interval(std::uint32_t milliseconds) override;
    void setButton6Enabled(bool enabled) override;
    void setButton7Enabled(bool enabled) override;
    void setEdit2Text(const std::string &text) override;
    void showMessage(const std::string &text) override;
    void showMathError(const std::string &text) override;
    std::string decimalSeparator() const override;

    // The number button that shows the cell: the one binding of cells to components.
    QPushButton *cellButton(rules::Cell cell) const;

private:
    Ui::TForm1 &m_ui;
    QTimer &m_timer1;
};
