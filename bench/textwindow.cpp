// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The text floor for start-up and memory: a bare window that draws text in the game's two font
// families, one 80 px bold "Tekton Pro Ext" caption and one 21 px "Tahoma" label. Any window
// showing this text pays for the font lookup, loading and shaping that it brings; whatever the
// game takes beyond it is the game's own.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("text"));
    window.resize(862, 579);

    auto *caption = new QPushButton(QStringLiteral("761"), &window);
    caption->setGeometry(10, 10, 420, 150);
    QFont captionFont(QStringLiteral("Tekton Pro Ext"));
    captionFont.setBold(true);
    captionFont.setPixelSize(80);
    caption->setFont(captionFont);

    auto *label = new QLabel(QStringLiteral("Up to:"), &window);
    label->setGeometry(236, 525, 58, 25);
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPixelSize(21);
    label->setFont(labelFont);

    window.show();
    return QApplication::exec();
}
