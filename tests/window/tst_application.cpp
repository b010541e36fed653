// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "application.h"
#include "boxwatcher.h"
#include "exception.h"

#include <QPushButton>
#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>

class Tst_Application : public QObject
{
    Q_OBJECT

private slots:
    void titleComesFromTheExecutableName_data();
    void titleComesFromTheExecutableName();
    void reportTextAppendsAFullStopOnlyAfterHigherCodes_data();
    void reportTextAppendsAFullStopOnlyAfterHigherCodes();
    void anErrorEscapingStartUpIsReportedAndTheExitCodeIsZero_data();
    void anErrorEscapingStartUpIsReportedAndTheExitCodeIsZero();
    void anErrorEscapingAClickIsReportedAndTheLoopGoesOn_data();
    void anErrorEscapingAClickIsReportedAndTheLoopGoesOn();

private:
    // The rows both edges share: what escapes, and the text of the box that reports it.
    static void addEscapingErrorRows();
};

void Tst_Application::titleComesFromTheExecutableName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "zornita"
                           << "zornita";
    QTest::newRow("windows executable") << "zornita.exe"
                                        << "zornita";
    QTest::newRow("cut at the first dot, first letter kept") << "MYGAME.OLD.EXE"
                                                             << "Mygame";
    QTest::newRow("cyrillic lowered") << "ЗОРНИТА.exe"
                                      << "Зорнита";
}

void Tst_Application::titleComesFromTheExecutableName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(Application::TitleFromFileName(fileName), title);
}

void Tst_Application::reportTextAppendsAFullStopOnlyAfterHigherCodes_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("report");
    QTest::newRow("letter") << "abc"
                            << "abc.";
    QTest::newRow("full stop") << "done."
                               << "done.";
    QTest::newRow("exclamation") << "stop!"
                                 << "stop!";
    QTest::newRow("parenthesis") << "(x)"
                                 << "(x)";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("space") << "a "
                           << "a ";
    QTest::newRow("slash comes after the full stop") << "a/"
                                                     << "a/.";
    QTest::newRow("digit") << "a1"
                           << "a1.";
    QTest::newRow("empty") << ""
                           << "";
}

void Tst_Application::reportTextAppendsAFullStopOnlyAfterHigherCodes()
{
    QFETCH(QString, message);
    QFETCH(QString, report);
    QCOMPARE(Application::ReportText(message), report);
}

void Tst_Application::addEscapingErrorRows()
{
    QTest::addColumn<std::function<void()>>("action");
    QTest::addColumn<QString>("report");
    QTest::newRow("the game's own error") << std::function<void()>([] {
        throw rules::EConvertError("''x'' is not a valid integer value");
    }) << "''x'' is not a valid integer value.";
    QTest::newRow("a standard error shows an empty box")
        << std::function<void()>([] { throw std::runtime_error("disk full"); }) << "";
    QTest::newRow("out of memory shows an empty box")
        << std::function<void()>([] { throw std::bad_alloc(); }) << "";
    QTest::newRow("anything else shows an empty box")
        << std::function<void()>([] { throw 42; }) << "";
}

void Tst_Application::anErrorEscapingStartUpIsReportedAndTheExitCodeIsZero_data()
{
    addEscapingErrorRows();
    QTest::newRow("a clean run shows nothing") << std::function<void()>([] {}) << QString();
}

void Tst_Application::anErrorEscapingStartUpIsReportedAndTheExitCodeIsZero()
{
    QFETCH(std::function<void()>, action);
    QFETCH(QString, report);

    BoxWatcher boxes;
    QCOMPARE(Application::Run(action), 0);
    if (report.isNull()) {
        QVERIFY(boxes.seen.isEmpty());
        return;
    }
    const QList<SeenBox> expected { { Application::Title(), report, QMessageBox::Critical,
        QMessageBox::Ok, Qt::PlainText } };
    QCOMPARE(boxes.seen, expected);
}

void Tst_Application::anErrorEscapingAClickIsReportedAndTheLoopGoesOn_data()
{
    addEscapingErrorRows();
}

void Tst_Application::anErrorEscapingAClickIsReportedAndTheLoopGoesOn()
{
    QFETCH(std::function<void()>, action);
    QFETCH(QString, report);

    // A button bound as the window binds its handlers.
    QPushButton button(QStringLiteral("act"));
    int handlerEnds = 0;
    int reported = 0;
    bool throwing = true;
    connect(&button, &QPushButton::clicked, &button, [&] {
        const bool ranToItsEnd = Application::Dispatch([&] {
            if (throwing)
                action();
        });
        if (ranToItsEnd)
            ++handlerEnds;
        else
            ++reported;
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    BoxWatcher boxes;
    QTest::mouseClick(&button, Qt::LeftButton);
    const QList<SeenBox> expected { { Application::Title(), report, QMessageBox::Critical,
        QMessageBox::Ok, Qt::PlainText } };
    QCOMPARE(boxes.seen, expected);
    QCOMPARE(reported, 1);

    throwing = false;
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(handlerEnds, 1);
    QCOMPARE(boxes.seen.size(), 1);
}

QTEST_MAIN(Tst_Application)
#include "tst_application.moc"
