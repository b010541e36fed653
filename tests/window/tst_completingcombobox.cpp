/*
 * Starts a Qt Test run for a class without test functions.
 */
#include <QTest>

class Tst_completingcombobox : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(Tst_completingcombobox)
#include "tst_completingcombobox.moc"
