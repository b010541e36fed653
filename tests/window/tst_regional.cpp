// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "Unit1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <windows.h>

// The speed text under the Windows regional settings that this test's Wine prefix (or Windows
// account) is given: a decimal comma, as in the Russian settings. The separator comes from the
// system, not from the game.
class Tst_Regional : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void speedTextTakesTheRegionalDecimalComma();
};

void Tst_Regional::initTestCase()
{
    wchar_t separator[8] {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    QVERIFY2(QString::fromWCharArray(separator) == QStringLiteral(","),
        "the regional settings must have a decimal comma (packaging/windows/build.sh sets them)");
}

void Tst_Regional::speedTextTakesTheRegionalDecimalComma()
{
    TForm1 form;
    auto *speed = form.findChild<QLineEdit *>(QStringLiteral("Edit2"));
    auto *faster = form.findChild<QPushButton *>(QStringLiteral("Button6"));
    auto *slower = form.findChild<QPushButton *>(QStringLiteral("Button7"));
    QVERIFY(speed && faster && slower);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(speed->text(), QStringLiteral("0,4"));
    QTest::mouseClick(faster, Qt::LeftButton);
    QCOMPARE(speed->text(), QStringLiteral("0,3"));
    for (int press = 0; press < 11; ++press)
        QTest::mouseClick(faster, Qt::LeftButton);
    QCOMPARE(speed->text(), QStringLiteral("0,01"));
    for (int press = 0; press < 18; ++press)
        QTest::mouseClick(slower, Qt::LeftButton);
    QCOMPARE(speed->text(), QStringLiteral("1"));
    QTest::mouseClick(slower, Qt::LeftButton);
    QCOMPARE(speed->text(), QStringLiteral("1,1"));
}

QTEST_MAIN(Tst_Regional)
#include "tst_regional.moc"
