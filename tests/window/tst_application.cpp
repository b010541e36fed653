// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "application.h"
#include "boxwatcher.h"
#include "exception.h"
#include "formtest.h"
#include "report.h"
#include "stringgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>

// Checks how errors turn into message boxes and what the program does after one, along with how a
// title comes from a file name and how a report's text is finished. A table of thrown values
// drives both the start-up and the dispatch test, each with a BoxWatcher in place before the call,
// since it records and closes the modal box that would otherwise block the test. The last test
// goes through a real window: it makes an action fail on bad text, then repairs the text and
// repeats the action.
class Tst_Application : public FormTest
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data once to fill the table, then calls the slot of the same
    // name without that ending once for each row.
    void titleComesFromTheExecutableName_data();
    void titleComesFromTheExecutableName();
    void reportTextAppendsAFullStopOnlyAfterHigherCodes_data();
    void reportTextAppendsAFullStopOnlyAfterHigherCodes();
    void anErrorEscapingStartUpIsReportedAndTheExitCodeIsZero_data();
    void anErrorEscapingStartUpIsReportedAndTheExitCodeIsZero();
    void dispatchReportsWhatAHandlerThrowsAndTellsWhetherItRanToItsEnd_data();
    void dispatchReportsWhatAHandlerThrowsAndTellsWhetherItRanToItsEnd();
    void anErrorInAnActionOfTheFormIsReportedAndTheGameGoesOn_data();
    void anErrorInAnActionOfTheFormIsReportedAndTheGameGoesOn();
    void cleanup();

private:
    // The rows both edges share: what escapes, and the text of the box that reports it.
    static void addEscapingErrorRows();
};

void Tst_Application::cleanup()
{
    // Runs after each row, also a failed one, so no window outlives its row. For tests that build
    // no window the pointer is null and the reset does nothing.
    m_form.reset();
}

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

// The full stop is code 46. A last character up to that code, such as the comma (44) or the
// closing parenthesis (41), leaves the text alone; the slash (47) and the digit 1 (49) get a full
// stop.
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
    QCOMPARE(QString::fromStdString(report::ReportText(message.toStdString())), report);
}

void Tst_Application::addEscapingErrorRows()
{
    QTest::addColumn<std::function<void()>>("action");
    QTest::addColumn<QString>("report");
    QTest::newRow("the game's own error") << std::function<void()>([] {
        // The message ends in a letter, so its report gains the full stop that ReportText appends.
        throw rules::EConvertError("''x'' is not a valid integer value");
    }) << "''x'' is not a valid integer value.";
    QTest::newRow("a standard error shows an empty box")
        << std::function<void()>([] { throw std::runtime_error("disk full"); }) << "";
    QTest::newRow("out of memory shows an empty box")
        << std::function<void()>([] { throw std::bad_alloc(); }) << "";
    // An int is no std::exception, so this row passes only if values of other types are caught
    // too.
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
    // Run has to return 0 for the rows that throw as well as for the clean one.
    QCOMPARE(Application::Run(action), 0);
    // Only the clean row has a null report, which means no box at all; a row with an empty report
    // still expects a box.
    if (report.isNull()) {
        QVERIFY(boxes.seen.isEmpty());
        return;
    }
    // Comparing whole lists demands exactly one box and checks its caption, text, icon, buttons
    // and text format together.
    const QList<SeenBox> expected { { Application::Title(), report, QMessageBox::Critical,
        QMessageBox::Ok, Qt::PlainText } };
    QCOMPARE(boxes.seen, expected);
}

void Tst_Application::dispatchReportsWhatAHandlerThrowsAndTellsWhetherItRanToItsEnd_data()
{
    // The clean row is left out because the test expects Dispatch to return false for each row.
    addEscapingErrorRows();
}

void Tst_Application::dispatchReportsWhatAHandlerThrowsAndTellsWhetherItRanToItsEnd()
{
    QFETCH(std::function<void()>, action);
    QFETCH(QString, report);

    BoxWatcher boxes;
    QVERIFY(!Application::Dispatch(action));
    const QList<SeenBox> expected { { Application::Title(), report, QMessageBox::Critical,
        QMessageBox::Ok, Qt::PlainText } };
    QCOMPARE(boxes.seen, expected);

    bool ran = false;
    QVERIFY(Application::Dispatch([&] { ran = true; }));
    QVERIFY(ran);
    // The list is unchanged, so the handler that ran to its end added no box.
    QCOMPARE(boxes.seen, expected);
}

void Tst_Application::anErrorInAnActionOfTheFormIsReportedAndTheGameGoesOn_data()
{
    QTest::addColumn<QString>("component");
    // Every action whose rule can fail, on the component the player acts on. Faster and Slower
    // read no text, so no rule of theirs throws.
    for (const char *name : { "Button1", "Button2", "Button3", "Button4", "Button5", "Button8",
             "Button9", "StringGrid1" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void Tst_Application::anErrorInAnActionOfTheFormIsReportedAndTheGameGoesOn()
{
    QFETCH(QString, component);

    QVERIFY(showFreshForm());
    // None of these is a multiple of 2, the fresh window's factor, and 7, 11 and 13 are prime, so
    // on this board a number button charges while Button8 and Button9 pay.
    setCells({ "7", "9", "11", "13" });
    auto *grid = find<StringGrid>("StringGrid1");
    const bool choosesAFactor = component == QLatin1String("StringGrid1");
    // Each action fails on a text it reads that is no number: choosing a factor on the entry it
    // chooses, every other action on the money it pays or charges.
    const auto setTextItReads = [&](const QString &text) {
        if (choosesAFactor)
            grid->setCells(1, 0, text);
        else
            find<QLineEdit>("Edit1")->setText(text);
    };
    // As a player acts, through the form's own bindings.
    const auto act = [&] {
        if (choosesAFactor) {
            grid->setFocus(Qt::OtherFocusReason);
            // Right moves from column 0 to column 1, the entry that setTextItReads rewrites. As a
            // failed choice stays at column 0, the same key tries column 1 again the second time.
            QTest::keyClick(grid, Qt::Key_Right);
        } else {
            QTest::mouseClick(button(qPrintable(component)), Qt::LeftButton);
        }
    };
    const SeenBox error { Application::Title(),
        QStringLiteral("''x'' is not a valid integer value."), QMessageBox::Critical,
        QMessageBox::Ok, Qt::PlainText };

    BoxWatcher boxes;
    setTextItReads(QStringLiteral("x"));
    act();
    // Buying a hint shows the hint first, then the error.
    QCOMPARE(boxes.seen.count(error), 1);
    QCOMPARE(boxes.seen.last(), error);
    // A failed choice keeps the current cell.
    QCOMPARE(grid->currentColumn(), 0);

    // Readable text again: 3 is a factor to choose, and 0 is a starting sum from which any payment
    // or charge shows.
    setTextItReads(choosesAFactor ? QStringLiteral("3") : QStringLiteral("0"));
    act();
    // Still one error, so the repeated action raised none. Counting only errors leaves room for
    // the second hint box of Button5.
    QCOMPARE(boxes.seen.count(error), 1);
    if (choosesAFactor) {
        QCOMPARE(grid->currentColumn(), 1);
        QCOMPARE(find<QLabel>("Label3")->text(), QStringLiteral("3"));
    } else {
        // The amount differs from button to button, so the test asks only that the money has
        // moved.
        QVERIFY2(money() != QStringLiteral("0"), qPrintable(money()));
    }
}

// The macro creates the QApplication before the test object, as the window and the message boxes
// need one.
QTEST_MAIN(Tst_Application)
#include "tst_application.moc"
