#include <QTest>

class Tst_unit1 : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(Tst_unit1)
#include "tst_unit1.moc"
