// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include <QApplication>
#include <QWidget>

// Opens one empty Qt window, sized by macros the build has to supply, and runs the event loop.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(WINDOW_WIDTH, WINDOW_HEIGHT);
    window.setWindowTitle(QStringLiteral("Bare"));
    window.show();
    return QApplication::exec();
}
