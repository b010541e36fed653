#pragma once

#include <QPushButton>

// A push button that Enter clicks while it has the focus, as Space does.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(QWidget *parent = nullptr);
};
