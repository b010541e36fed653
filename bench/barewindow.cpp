// The baseline for start-up, memory and CPU: the smallest Qt Widgets program with a window.
// For reference only, "caption" adds one button with an 80 px bold caption (the cost of drawing
// any text at all), and "ticking" adds a read-only line edit rewritten every 10 ms (the cost of
// the countdown's repaint alone).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(862, 579);

    if (mode == QLatin1String("caption")) {
        auto *button = new QPushButton(QStringLiteral("761"), &window);
        button->setGeometry(10, 10, 420, 150);
        QFont font(QStringLiteral("Tekton Pro Ext"));
        font.setBold(true);
        font.setPixelSize(80);
        button->setFont(font);
    }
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
