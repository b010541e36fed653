/*
 * Builds a Qt Test program around a class without test slots.
 */
#include <QTest>

class Tst_pushbutton : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(Tst_pushbutton)
#include "tst_pushbutton.moc"
