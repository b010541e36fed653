#pragma once

#include <QComboBox>

// An editable combo box that completes typed text inline from its list.
class CompletingComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CompletingComboBox(QWidget *parent = nullptr);
};
