/*
 * Runs a test object with no test functions of its own.
 */
#include <QTest>

class Tst_stringgrid : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(Tst_stringgrid)
#include "tst_stringgrid.moc"
