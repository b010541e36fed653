// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The baseline for start-up, memory and CPU: the smallest Qt Widgets program with a window.
// For reference only, "ticking" adds a read-only line edit rewritten every 10 ms (the cost of
// the countdown's repaint alone). The cost of text is textwindow's.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(862, 579);

    QTimer ticks;
    if (mode == QLatin1String("ticking")) {
        auto *edit = new QLineEdit(QStringLiteral("0"), &window);
        edit->setGeometry(24, 512, 185, 53);
        edit->setReadOnly(true);
        QFont font(QStringLiteral("Tekton Pro Ext"));
        font.setBold(true);
        font.setPixelSize(37);
        edit->setFont(font);
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(10);
        QObject::connect(&ticks, &QTimer::timeout, edit,
            [edit] { edit->setText(QString::number(edit->text().toInt() - 1)); });
        ticks.start();
    }
    window.show();
    return QApplication::exec();
}
