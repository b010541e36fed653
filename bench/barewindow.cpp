// The baseline for start-up, memory and idle CPU: the smallest Qt Widgets program with a window.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(862, 579);
    window.show();
    return QApplication::exec();
}
