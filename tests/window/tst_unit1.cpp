// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "application.h"
#include "boxwatcher.h"
#include "exception.h"
#include "formtest.h"
#include "stringgrid.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Counts the tool tip requests that reach a component, its children's passed on included.
class ToolTipRequests : public QObject
{
public:
    // The filter sees each event before the widget does. It needs no removal, since Qt drops a
    // filter object once it is destroyed.
    explicit ToolTipRequests(QWidget *widget) { widget->installEventFilter(this); }

    // Tests poll this after moving the pointer, so a request can be awaited even where no tip will
    // appear.
    int count = 0;

protected:
    // Returning false lets the request go on to the widget, which then shows its tip as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++count;
        return false;
    }
};

// What the player does to step through the "Up to:" list.
enum class RangeStep { WheelDown, WheelUp, FocusedWheelDown, DownKey, UpKey, OpenList };

} // namespace

// Lets a RangeStep travel through addColumn and QFETCH as a table column. It has to stand at
// global scope, outside the unnamed namespace, and before the first table that uses it.
Q_DECLARE_METATYPE(RangeStep)

class Tst_Unit1 : public FormTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startStateIsTheResourcesAndTheFirstDeal();
    void componentsStandWhereTheResourcePutsThem_data();
    void componentsStandWhereTheResourcePutsThem();
    void aToolTipComesAfterHalfASecondAndGoesAfterTwoAndAHalf();
    void toolTipsShowTheirTexts_data();
    void toolTipsShowTheirTexts();
    void tabVisitsTheComponentsInOrder();
    void clickingANumberButtonPicksItsCell_data();
    void clickingANumberButtonPicksItsCell();
    void spaceAndEnterAfterStartPickTheTopLeftNumber();
    void aBadRangeTextShowsThePlainErrorBoxAndChangesNothing_data();
    void aBadRangeTextShowsThePlainErrorBoxAndChangesNothing();
    void anEmptyRangeTextAfterARightClaimKeepsThePay();
    void aRangeOfZeroShowsTheMathBoxThenPaysFive();
    void ticksKeepComingWhileABoxIsOpen();
    void hintBoxHeldOpenOverThreeTicksCostsThirteen();
    void anErrorInATickOpensASecondBoxAboveTheFirst();
    void aFactorIsChosenByClickAndByArrowKeys();
    void theFactorTableFillsItsTwoPixelBorderExactly();
    void upToStepsOnFromTheEntryItShows_data();
    void upToStepsOnFromTheEntryItShows();
    void upToListRowsAre25PixelsHighInAnyFont_data();
    void upToListRowsAre25PixelsHighInAnyFont();
    void theFactorTableBorderIsSunkenAndWhole_data();
    void theFactorTableBorderIsSunkenAndWhole();
    void fasterDisabledAtTenMillisecondsIgnoresClicksAndSpace();
    void keysOnADisabledSpeedButtonChangeNothingAndTabGoesOn_data();
    void keysOnADisabledSpeedButtonChangeNothingAndTabGoesOn();
    void aSpeedPressStartsTheTickPeriodAnew();
    void primeClaimOnTwoThreeFiveSevenPays130();
    void aLongNumberShrinksItsFontToFitAndAShortOneRestoresIt();
    void eachBoxTakesItsCaptionFromItsOwnRule_data();
    void eachBoxTakesItsCaptionFromItsOwnRule();
    void eachActionIsAnnouncedOnceWhenItIsDone();

private:
    // Looked up at each call, since every test and every data row gets a new form; a pointer kept
    // from an earlier one would dangle.
    QTimer *timer() const { return find<QTimer>("Timer1"); }
    // Replaces the text as typing would, without picking a list entry, so it can also hold texts
    // such as "abc" or "0" that a test needs.
    void setRangeText(const QString &text) { find<QComboBox>("ComboBox1")->setEditText(text); }
};

// Qt Test calls this once, ahead of the first init(), so Initialize() has run before any test's
// form is made.
void Tst_Unit1::initTestCase()
{
    Application::Initialize();
}

// Runs before each test function and again before each data row, so money, speed and numbers do
// not carry over. If the check fails, Qt Test skips the test function that would have used the
// form.
void Tst_Unit1::init()
{
    QVERIFY(showFreshForm());
}

// Runs after a failed test too, so the old form and its timer are gone before init() makes the
// next.
void Tst_Unit1::cleanup()
{
    m_form.reset();
}

// Pins the values that later tests start from without setting them: factor 2, money 0, range
// "1000", a 400 ms tick, the countdown off and the focus on Button2.
void Tst_Unit1::startStateIsTheResourcesAndTheFirstDeal()
{
    // The dealt numbers are not fixed, so their bounds are checked: each must be a whole number
    // from 1 to 1000. toInt() gives 0 on other text, hence the separate ok flag.
    for (const QString &cell : cells()) {
        bool ok = false;
        const int value = cell.toInt(&ok);
        QVERIFY2(ok && value >= 1 && value <= 1000, qPrintable(cell));
    }
    auto *grid = find<StringGrid>("StringGrid1");
    QCOMPARE(grid->columnCount(), int(rules::factorTable.size()));
    QStringList factors;
    for (int col = 0; col < grid->columnCount(); ++col)
        factors << grid->cells(col, 0);
    QCOMPARE(factors, factorTexts());
    QCOMPARE(grid->currentColumn(), 0);
    QCOMPARE(find<QLabel>("Label3")->text(), QStringLiteral("2"));
    // The label and the rules object are checked separately, as the display could agree with the
    // resource while the rules hold another factor.
    QCOMPARE(m_form->gameRules().Factor(), 2);
    QCOMPARE(money(), QStringLiteral("0"));
    // 400 ms shown in seconds. The comma is expected literally here, while the checks made after
    // speed presses take the separator from the system locale.
    QCOMPARE(find<QLineEdit>("Edit2")->text(), QStringLiteral("0,4"));
    QCOMPARE(find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("1000"));
    QCOMPARE(find<QComboBox>("ComboBox1")->count(), 7);
    QVERIFY(!find<QCheckBox>("CheckBox1")->isChecked());
    QVERIFY(button("Button6")->isEnabled());
    QVERIFY(button("Button7")->isEnabled());
    QVERIFY(find<QLineEdit>("Edit1")->isReadOnly());
    QVERIFY(find<QLineEdit>("Edit2")->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), button("Button2"));
    QCOMPARE(timer()->interval(), 400);
    QVERIFY(timer()->isActive());
    // A coarse timer may be off by 5 %, which at 400 ms is 20 ms either way.
    QCOMPARE(timer()->timerType(), Qt::PreciseTimer);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Зорнита"));
    QCOMPARE(m_form->size(), QSize(862, 579));
}

// Positions and sizes are in pixels relative to the parent. Where autoSized is true, the width and
// height of the rectangle take no part in the check.
void Tst_Unit1::componentsStandWhereTheResourcePutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("autoSized");

    // Of this rectangle the test uses the corner (236, 525); the label's size is compared with its
    // own size hint instead.
    QTest::newRow("Label1") << "Label1" << QRect(236, 525, 58, 25) << 21 << true;
    QTest::newRow("Label2") << "Label2" << QRect(71, 423, 65, 25) << 21 << true;
    QTest::newRow("Label3") << "Label3" << QRect(156, 415, 16, 35) << 29 << true;
    QTest::newRow("Label4") << "Label4" << QRect(413, 423, 401, 25) << 21 << true;
    QTest::newRow("Button2") << "Button2" << QRect(10, 10, 420, 150) << 80 << false;
    QTest::newRow("Button4") << "Button4" << QRect(10, 160, 420, 150) << 80 << false;
    QTest::newRow("Button1") << "Button1" << QRect(430, 10, 420, 150) << 80 << false;
    QTest::newRow("Button3") << "Button3" << QRect(430, 160, 420, 150) << 80 << false;
    QTest::newRow("Edit1") << "Edit1" << QRect(24, 512, 185, 53) << 37 << false;
    QTest::newRow("Button5") << "Button5" << QRect(738, 512, 99, 53) << 11 << false;
    QTest::newRow("CheckBox1") << "CheckBox1" << QRect(566, 512, 123, 17) << 11 << false;
    QTest::newRow("Button6") << "Button6" << QRect(549, 545, 75, 20) << 11 << false;
    QTest::newRow("Button7") << "Button7" << QRect(630, 545, 75, 20) << 11 << false;
    QTest::newRow("Edit2") << "Edit2" << QRect(656, 511, 40, 21) << 11 << false;
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(306, 523, 148, 33) << 21 << false;
    QTest::newRow("Button8") << "Button8" << QRect(33, 314, 384, 92) << 29 << false;
    QTest::newRow("StringGrid1") << "StringGrid1" << QRect(19, 463, 824, 35) << 21 << false;
    QTest::newRow("Button9") << "Button9" << QRect(446, 314, 384, 92) << 29 << false;
}

void Tst_Unit1::componentsStandWhereTheResourcePutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(int, pixelSize);
    QFETCH(bool, autoSized);

    const QWidget *widget = find<QWidget>(qPrintable(name));
    // pixelSize() is -1 for a font set in points, so this also shows that the font was set in
    // pixels.
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    if (autoSized) {
        // Labels take the size of their caption in whatever font the system matched.
        QCOMPARE(widget->pos(), rect.topLeft());
        QCOMPARE(widget->size(), widget->sizeHint());
    } else {
        QCOMPARE(widget->geometry(), rect);
    }
}

namespace {

// Reports the tool tip's own show and hide events as they are delivered.
class TipWatch : public QObject
{
public:
    // Filters the whole application, because Qt makes the tip's widget itself when it is needed
    // and there is nothing to attach to beforehand.
    explicit TipWatch(std::function<void(QEvent::Type)> seen)
        : m_seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }
    // Takes the filter off while m_seen still exists, so no later event can reach a callback whose
    // captured variables have gone.
    ~TipWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // QTipLabel is a class private to Qt, so it is recognised by its class name and not by a
        // cast.
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide)
            && watched->inherits("QTipLabel"))
            m_seen(event->type());
        return false;
    }

private:
    // Called during delivery, before the tip's widget handles the event itself.
    std::function<void(QEvent::Type)> m_seen;
};

} // namespace

void Tst_Unit1::aToolTipComesAfterHalfASecondAndGoesAfterTwoAndAHalf()
{
    QWidget *faster = button("Button6");
    // The two settings are checked directly first; the timing below then shows that they take
    // effect.
    QCOMPARE(faster->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, faster), 500);
    QCOMPARE(faster->toolTipDuration(), 2500);

    // Bounded from below only, since a busy machine may stretch any wait: Qt's coarse timers may
    // fire up to 5 % early. The tip's own show and hide events are timed where they happen, not
    // where a poll notices them, which a busy machine delays. Both are timed from the pointer's
    // arrival: Qt starts the tip's display time before the tip's show event is delivered, and a
    // busy machine may delay that event, so the time between show and hide may fall short.
    QElapsedTimer clock;
    // -1 stands for "not seen yet", since 0 would be a valid time.
    qint64 shownAt = -1;
    qint64 goneAt = -1;
    // Keeps the first show and the first hide after it, so a hide left over from an earlier tip is
    // ignored. The watcher is declared after the variables it captures and is therefore destroyed
    // before them.
    TipWatch watch([&](QEvent::Type type) {
        if (type == QEvent::Show && shownAt < 0)
            shownAt = clock.elapsed();
        else if (type == QEvent::Hide && shownAt >= 0 && goneAt < 0)
            goneAt = clock.elapsed();
    });
    // Started before the pointer moves, so the time measured can be longer than the tip's delay
    // but not shorter through the test's own doing.
    clock.start();
    QTest::mouseMove(faster, faster->rect().center());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Ускорить обратный отсчет денег"));
    // The delay of 500 ms less 5 %: 500 - 25 = 475.
    QVERIFY2(shownAt >= 475, qPrintable(QString::number(shownAt)));
    // The default wait of QTRY_VERIFY is 5 seconds; 10 leave a slow machine more room for the 2.5
    // seconds of display.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 10000);
    // Delay and display together, less 5 %: (500 + 2500) * 0.95 = 2850.
    QVERIFY2(goneAt >= 2850, qPrintable(QString::number(goneAt)));
}

// An empty tip means that resting the pointer on the component must show nothing.
void Tst_Unit1::toolTipsShowTheirTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");

    QTest::newRow("Label1") << "Label1"
                            << "Числа до";
    QTest::newRow("Label2") << "Label2"
                            << "Делитель";
    QTest::newRow("Edit1") << "Edit1"
                           << "Money";
    QTest::newRow("Button5") << "Button5"
                             << "Дать подсказку";
    QTest::newRow("CheckBox1") << "CheckBox1"
                               << "Подключить/отключить обратный отсчет денег";
    QTest::newRow("Button6") << "Button6"
                             << "Ускорить обратный отсчет денег";
    QTest::newRow("Button7") << "Button7"
                             << "Замедлить обратный отсчет денег";
    QTest::newRow("Edit2") << "Edit2"
                           << "Speed";
    QTest::newRow("Button8") << "Button8"
                             << "Ни одного кратного";
    QTest::newRow("StringGrid1") << "StringGrid1"
                                 << "Choose the factor";
    QTest::newRow("Button9") << "Button9"
                             << "Простое число";
    QTest::newRow("Label3 has none") << "Label3"
                                     << "";
    QTest::newRow("Label4 has none") << "Label4"
                                     << "";
    QTest::newRow("ComboBox1 has none") << "ComboBox1"
                                        << "";
    QTest::newRow("Button1 has none") << "Button1"
                                      << "";
    QTest::newRow("Button2 has none") << "Button2"
                                      << "";
    QTest::newRow("Button3 has none") << "Button3"
                                      << "";
    QTest::newRow("Button4 has none") << "Button4"
                                      << "";
}

void Tst_Unit1::toolTipsShowTheirTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);

    // A tip from an earlier row may still be up and would pass for this one's. Hiding need not
    // take effect at once, hence the wait.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QWidget *widget = find<QWidget>(qPrintable(name));
    // Qt asks the component under the pointer for its tip once the pointer has rested there.
    ToolTipRequests requests(widget);
    QTest::mouseMove(widget, widget->rect().center());
    // Waits for the request, not for the tip: with no tip to come, a wait for one could not tell
    // "none" from "not yet".
    QTRY_VERIFY(requests.count > 0);
    if (tip.isEmpty()) {
        // The widget has already handled the request when the wait above ends, so a tip it had
        // would be visible by now.
        QVERIFY(!QToolTip::isVisible());
        return;
    }
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QCOMPARE(widget->toolTipDuration(), 2500);
}

void Tst_Unit1::tabVisitsTheComponentsInOrder()
{
    // Button2 stands at both ends, so the 14 Tab presses go once round the whole window. The order
    // runs down the left pair of number buttons, then the right. Tab leaves the grid at once and
    // does not step through its columns.
    const QStringList order { "Button2", "Button4", "Button1", "Button3", "Edit1", "Button5",
        "CheckBox1", "Button6", "Button7", "Edit2", "ComboBox1", "Button8", "StringGrid1",
        "Button9", "Button2" };
    QStringList visited { QApplication::focusWidget()->objectName() };
    for (int i = 1; i < order.size(); ++i) {
        // Each key goes to the component that the previous Tab reached, so one wrong step shifts
        // the rest of the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        // The combo box's line edit holds the focus on the box's behalf.
        if (qobject_cast<QComboBox *>(focused->parentWidget()))
            focused = focused->parentWidget();
        visited << focused->objectName();
    }
    // Comparing after the loop checks the whole route, not just the step where it first went
    // wrong.
    QCOMPARE(visited, order);
}

// The index is the cell's place both in rules::allCells and in the lists given to setCells(). It
// starts at the top right, not the top left.
void Tst_Unit1::clickingANumberButtonPicksItsCell_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("Button1, top right") << "Button1" << 0;
    QTest::newRow("Button2, top left") << "Button2" << 1;
    QTest::newRow("Button3, bottom right") << "Button3" << 2;
    QTest::newRow("Button4, bottom left") << "Button4" << 3;
}

void Tst_Unit1::clickingANumberButtonPicksItsCell()
{
    QFETCH(QString, name);
    QFETCH(int, index);

    // The cell is bound to the component of its name, which the tests' own cell order then uses.
    QCOMPARE(cellButton(rules::allCells[index])->objectName(), name);
    // Odd numbers, so with the starting factor 2 the 36 is the one multiple on the board. A click
    // that reached another cell would leave the 36 as it was.
    QStringList board { "7", "9", "11", "13" };
    board[index] = "36";
    setCells(board);
    QTest::mouseClick(button(qPrintable(name)), Qt::LeftButton);
    // 36 / 2 = 18. The other three numbers must stay, which the comparison of the whole board
    // checks.
    board[index] = "18";
    QCOMPARE(cells(), board);
    QCOMPARE(money(), QStringLiteral("8"));
}

// Uses the focus the window starts with and no click, so it also depends on Button2 keeping the
// focus after each pick.
void Tst_Unit1::spaceAndEnterAfterStartPickTheTopLeftNumber()
{
    // The 8 is at index 1, Button2's cell, and can be halved three times: 8, 4, 2, 1.
    setCells({ "7", "8", "11", "13" });
    QCOMPARE(QApplication::focusWidget(), button("Button2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(button("Button2")->text(), QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(button("Button2")->text(), QStringLiteral("2"));
    // Enter on the number pad is a key of its own in Qt, apart from Return, and comes with the
    // keypad modifier.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(button("Button2")->text(), QStringLiteral("1"));
    // Three right picks at 8 each.
    QCOMPARE(money(), QStringLiteral("24"));
}

// The message puts two single quotes on each side of the text, so an empty text gives four in a
// row.
void Tst_Unit1::aBadRangeTextShowsThePlainErrorBoxAndChangesNothing_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("report");
    QTest::newRow("letters") << "abc"
                             << "''abc'' is not a valid integer value.";
    QTest::newRow("empty") << ""
                           << "'''' is not a valid integer value.";
    // Rich text would swallow the tags and show a bold x, so this row needs the box to use plain
    // text.
    QTest::newRow("markup stays text") << "<b>x</b>"
                                       << "''<b>x</b>'' is not a valid integer value.";
}

void Tst_Unit1::aBadRangeTextShowsThePlainErrorBoxAndChangesNothing()
{
    QFETCH(QString, range);
    QFETCH(QString, report);

    setCells({ "7", "8", "11", "13" });
    setRangeText(range);
    // Must exist before the click: the box opens inside the click, and by the time mouseClick()
    // returns it has come and gone.
    BoxWatcher boxes;
    // Button1 holds the 7, which 2 does not divide. The bad range text must stop the pick before
    // it alters the numbers or the money.
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    const SeenBox box = boxes.seen.first();
    QCOMPARE(box.caption, QStringLiteral("tst_unit1"));
    QCOMPARE(box.text, report);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(cells(), QStringList({ "7", "8", "11", "13" }));
    QCOMPARE(money(), QStringLiteral("0"));
    // The game goes on.
    setRangeText("1000");
    // With a valid range again, 8 / 2 = 4 shows that the error left the form able to play.
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    QCOMPARE(button("Button2")->text(), QStringLiteral("4"));
}

// None of the four numbers is a multiple of 2, so the claim on Button8 is right. It is paid before
// the range text is read, so the error stops the new deal but not the pay of 20.
void Tst_Unit1::anEmptyRangeTextAfterARightClaimKeepsThePay()
{
    setCells({ "7", "9", "11", "13" });
    setRangeText("");
    BoxWatcher boxes;
    QTest::mouseClick(button("Button8"), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text, QStringLiteral("'''' is not a valid integer value."));
    QCOMPARE(money(), QStringLiteral("20"));
    QCOMPARE(cells(), QStringList({ "7", "9", "11", "13" }));
}

// "0" is a valid integer, so it passes the conversion that "abc" fails; the error comes from
// log10(0), which has no finite value. Unlike the conversion error, this one does not end the
// pick.
void Tst_Unit1::aRangeOfZeroShowsTheMathBoxThenPaysFive()
{
    setCells({ "6", "9", "11", "13" });
    setRangeText("0");
    BoxWatcher boxes;
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().caption, Application::ExeName());
    QCOMPARE(boxes.seen.first().text, QStringLiteral("log10: SING error"));
    QCOMPARE(boxes.seen.first().icon, QMessageBox::Critical);
    // The same kind of pick pays 8 when the range is 1000.
    QCOMPARE(money(), QStringLiteral("5"));
    // The pick was carried through: 6 / 2 = 3.
    QCOMPARE(button("Button1")->text(), QStringLiteral("3"));
}

// The bad range text serves to open a box; the pick itself pays nothing, so all change in the
// money comes from ticks.
void Tst_Unit1::ticksKeepComingWhileABoxIsOpen()
{
    setRangeText("abc");
    find<QCheckBox>("CheckBox1")->setChecked(true);
    // At 10 ms the three ticks take about 30 ms, where the starting period would need 1200.
    timer()->setInterval(10);
    BoxWatcher boxes(timer());
    // Keeps the box open until the third tick has come.
    boxes.holdForTicks = 3;
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.ticksWhileOpen(0), 3);
    // One unit for each of the three ticks under the box. The money may go below zero.
    QCOMPARE(money(), QStringLiteral("-3"));
}

// The expected cost is made of 3 units for the ticks and 10 for the hint. The ticks must come off
// while the box is open, and none may be added after them.
void Tst_Unit1::hintBoxHeldOpenOverThreeTicksCostsThirteen()
{
    auto *countdown = find<QCheckBox>("CheckBox1");
    BoxWatcher boxes(timer());
    boxes.holdForTicks = 3;
    int ticksUnderTheBox = 0;
    QObject scope; // ends the connection with the test
    // Runs after the game's own tick, which has already taken its unit, and before the box
    // closes on the third: no tick after it may take a unit before the hint is paid.
    connect(timer(), &QTimer::timeout, &scope, [&] {
        // The order of the two conditions matters: ticks that come with no box open are not
        // counted.
        if (boxes.openCount() > 0 && ++ticksUnderTheBox == 3)
            countdown->setChecked(false);
    });
    // Switched on last, once the watcher and the connection that ends the countdown are in place.
    countdown->setChecked(true);
    QTest::mouseClick(button("Button5"), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    // The form is fresh, so the hint is the one for the starting factor, 2.
    QCOMPARE(boxes.seen.first().text, hintFor(2));
    // An error box has the Critical icon; the hint has none.
    QCOMPARE(boxes.seen.first().icon, QMessageBox::NoIcon);
    QCOMPARE(boxes.seen.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes.seen.first().format, Qt::PlainText);
    QCOMPARE(money(), QStringLiteral("-13"));
}

void Tst_Unit1::anErrorInATickOpensASecondBoxAboveTheFirst()
{
    // The money box cannot hold a bad text in play; planting one makes a tick fail while the
    // error box of a pick is still open.
    auto *countdown = find<QCheckBox>("CheckBox1");
    auto *moneyBox = find<QLineEdit>("Edit1");
    setRangeText("abc");
    timer()->setInterval(100);
    BoxWatcher boxes(timer());
    // Becomes null if the box is destroyed, so the later visibility check cannot touch a dead
    // object.
    QPointer<QMessageBox> first;
    bool nested = false;
    // Called for each box that opens. The first call sets up the failing tick; the call for the
    // second box records whether the first is still open and then clears the cause.
    boxes.onShow = [&](QMessageBox &box) {
        if (!first) {
            // The pick's box stays open over the tick that fails.
            first = &box;
            // The next countdown tick has to read "bad" as a number, which fails. Holding the box
            // for one tick makes sure that this happens under it.
            moneyBox->setText(QStringLiteral("bad"));
            countdown->setChecked(true);
            boxes.holdForTicks = 1;
            return;
        }
        nested = first && first->isVisible();
        // The countdown is stopped and a valid text restored before more ticks can come, as each
        // of them would open a further box.
        countdown->setChecked(false);
        moneyBox->setText(QStringLiteral("0"));
        boxes.holdForTicks = 0;
    };
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QStringList opened;
    for (const SeenBox &box : boxes.seen)
        opened << box.text;
    // The order proves which error came first: the pick's, then the tick's.
    QCOMPARE(opened,
        QStringList(
            { "''abc'' is not a valid integer value.", "''bad'' is not a valid integer value." }));
    QVERIFY(nested);
    // Both boxes must have closed, and the timer must still run: an error in a tick does not end
    // the ticking.
    QCOMPARE(BoxWatcher::openBox(), nullptr);
    QVERIFY(timer()->isActive());
    QCOMPARE(money(), QStringLiteral("0"));
}

void Tst_Unit1::aFactorIsChosenByClickAndByArrowKeys()
{
    auto *grid = find<StringGrid>("StringGrid1");
    auto *label = find<QLabel>("Label3");
    // A copy of the starting geometry with "2" in the label, taken before the factor changes the
    // text.
    const QRect oneDigit = label->geometry();
    // Column 10 holds 12, as the table starts at 2. The rectangle is in the viewport's
    // coordinates, which is why the click is sent to the viewport and not to the grid.
    const QRect cell = grid->visualRect(grid->model()->index(0, 10));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_form->gameRules().Factor(), 12);
    QCOMPARE(label->text(), QStringLiteral("12"));
    // With two digits the label grows to the right; its top left corner must not move.
    QCOMPARE(label->pos(), oneDigit.topLeft());
    QVERIFY(label->width() > oneDigit.width());
    // The click has to give the grid the focus, or the player's arrow keys would go elsewhere.
    QCOMPARE(QApplication::focusWidget(), grid);

    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(m_form->gameRules().Factor(), 13);
    QTest::keyClick(grid, Qt::Key_End);
    // The last of the 20 columns. Counting on by one from 2 would give 21 there, so the factors
    // have gaps and a column number cannot be turned into a factor by adding 2.
    QCOMPARE(m_form->gameRules().Factor(), 25);
    QCOMPARE(label->text(), QStringLiteral("25"));
    QTest::keyClick(grid, Qt::Key_Home);
    QCOMPARE(label->text(), QStringLiteral("2"));
}

void Tst_Unit1::theFactorTableFillsItsTwoPixelBorderExactly()
{
    auto *grid = find<StringGrid>("StringGrid1");
    QCOMPARE(grid->frameWidth(), 2);
    // The grid is 824 by 35, and 2 pixels of border on each side leave 820 by 31. That is 20
    // columns of 40 + 1 pixels, and one row of 30 + 1.
    const QRect inside(2, 2, 820, 31);
    QCOMPARE(grid->viewport()->geometry(), inside);
    // Each column is 40 pixels and a grid line, the first right inside the border.
    const QPoint viewportOrigin = grid->viewport()->pos();
    for (int col = 0; col < 20; ++col) {
        const QRect cell = grid->visualRect(grid->model()->index(0, col));
        // Shifted from viewport to grid coordinates. Column 19 starts at 2 + 41 * 19 = 781 and
        // ends at 820; its grid line is at 821, right before the border.
        QCOMPARE(cell.translated(viewportOrigin), QRect(2 + 41 * col, 2, 40, 30));
    }
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    QVERIFY(!grid->verticalScrollBar()->isVisible());
    // A hidden scroll bar could still let the keys scroll the table; a maximum of 0 leaves no room
    // to scroll.
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
}

void Tst_Unit1::theFactorTableBorderIsSunkenAndWhole_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("at 1x") << 1;
    QTest::newRow("at 2x") << 2;
}

void Tst_Unit1::theFactorTableBorderIsSunkenAndWhole()
{
    QFETCH(int, scale);

    auto *grid = find<StringGrid>("StringGrid1");
    // The size is in device pixels, 1648 by 70 at 2x. The ratio set next keeps the drawing's
    // logical size at 824 by 35.
    QPixmap drawn(grid->size() * scale);
    drawn.setDevicePixelRatio(scale);
    // A colour that the border is not expected to have, so a pixel left unpainted fails the check.
    drawn.fill(Qt::magenta);
    grid->render(&drawn);
    const QImage image = drawn.toImage();
    const QPalette &colours = grid->palette();
    // Outside in: dark over light, then shadow over midlight, each line one pixel at 1x.
    const QList<QColor> topLeft { colours.dark().color(), colours.shadow().color() };
    const QList<QColor> bottomRight { colours.light().color(), colours.midlight().color() };
    const int width = image.width();
    const int height = image.height();
    // Returns a result instead of using QVERIFY inside, which would leave the lambda and not the
    // test. The warning names the side and the pixel, which QVERIFY alone would not show.
    const auto check = [&image](int x, int y, const QColor &expected, const char *side) {
        const QColor seen = image.pixelColor(x, y);
        if (seen.rgb() == expected.rgb())
            return true;
        qWarning("%s border at (%d, %d) is %s, not %s", side, x, y, qPrintable(seen.name()),
            qPrintable(expected.name()));
        return false;
    };
    for (int depth = 0; depth < 2 * scale; ++depth) {
        const int line = depth / scale;
        // Each side is sampled at its middle, away from the corners where two sides meet.
        QVERIFY(check(depth, height / 2, topLeft[line], "left"));
        QVERIFY(check(width / 2, depth, topLeft[line], "top"));
        QVERIFY(check(width - 1 - depth, height / 2, bottomRight[line], "right"));
        QVERIFY(check(width / 2, height - 1 - depth, bottomRight[line], "bottom"));
    }
}

// The rows rely on this order of neighbours in the list: 20, 50, 100, 1000, 10000, 100000. Down
// and wheel down go to the larger one.
void Tst_Unit1::upToStepsOnFromTheEntryItShows_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<RangeStep>("step");
    QTest::addColumn<QString>("expected");

    // An empty entry leaves the box as the window starts, on "1000"; another one is typed, or
    // picked from the opened list with the arrow keys and Return.
    const auto row = [](const char *name, const char *entry, bool picked, RangeStep step,
                         const char *expected) {
        QTest::newRow(name) << QString::fromLatin1(entry) << picked << step
                            << QString::fromLatin1(expected);
    };
    row("at start, wheel down over the box", "", false, RangeStep::WheelDown, "10000");
    row("at start, wheel up over the box", "", false, RangeStep::WheelUp, "100");
    row("at start, wheel down with the focus", "", false, RangeStep::FocusedWheelDown, "10000");
    row("at start, Down", "", false, RangeStep::DownKey, "10000");
    row("at start, Up", "", false, RangeStep::UpKey, "100");
    row("at start, the list opens at", "", false, RangeStep::OpenList, "1000");
    // Typing need not move the box's current entry. A step taken from the entry of the start,
    // 1000, would give 10000 here and not 100.
    row("typed 50, wheel down", "50", false, RangeStep::WheelDown, "100");
    row("typed 50, wheel up", "50", false, RangeStep::WheelUp, "20");
    row("typed 50, Down", "50", false, RangeStep::DownKey, "100");
    row("typed 50, Up", "50", false, RangeStep::UpKey, "20");
    row("typed 50, the list opens at", "50", false, RangeStep::OpenList, "50");
    // Steps back to 10000; from the entry of the start, Up would give 100.
    row("typed 100000, Up", "100000", false, RangeStep::UpKey, "10000");
    row("picked 50, Down", "50", true, RangeStep::DownKey, "100");
    row("picked 50, the list opens at", "50", true, RangeStep::OpenList, "50");
}

void Tst_Unit1::upToStepsOnFromTheEntryItShows()
{
    QFETCH(QString, entry);
    QFETCH(bool, picked);
    QFETCH(RangeStep, step);
    QFETCH(QString, expected);

    auto *range = find<QComboBox>("ComboBox1");
    QAbstractItemView *list = range->view();
    QCOMPARE(range->currentText(), QStringLiteral("1000"));
    // The wheel turns the box also while the focus is elsewhere, as it is at start.
    const bool focused =
        !entry.isEmpty() || (step != RangeStep::WheelDown && step != RangeStep::WheelUp);
    if (focused)
        QTest::mouseClick(range->lineEdit(), Qt::LeftButton);
    const QWidget *focus = QApplication::focusWidget();
    // Checked in both directions: the plain wheel rows are worth something only if the focus
    // really is outside the box. The focus may be on the box or on its line edit, a child.
    QCOMPARE(focus && (focus == range || range->isAncestorOf(focus)), focused);
    if (picked) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(list->isVisible());
        // From 1000, two Up presses reach 50 by way of 100. The limit of one press per entry ends
        // the loop if the entry is not found, and the check after the pick then fails.
        for (int steps = 0; steps < range->count() && list->currentIndex().data() != entry; ++steps)
            QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(range->currentText(), entry);
    } else if (!entry.isEmpty()) {
        // Selects the old text so that typing replaces it and does not add to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), entry);
        QCOMPARE(range->currentText(), entry);
    }

    // The event is sent straight to the box, wherever the pointer is. A notch of 15 degrees
    // becomes 15 * 8 = 120; negative turns the wheel down, towards larger ranges.
    const auto wheel = [range](int degrees) {
        const QPoint at = range->rect().center();
        // One notch of a mouse wheel is 15 degrees, given in eighths.
        QWheelEvent event(at, range->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(range, &event);
    };
    switch (step) {
    case RangeStep::WheelDown:
    case RangeStep::FocusedWheelDown:
        wheel(-15);
        break;
    case RangeStep::WheelUp:
        wheel(15);
        break;
    case RangeStep::DownKey:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        break;
    case RangeStep::UpKey:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        break;
    case RangeStep::OpenList: {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(list->isVisible());
        // Read while the list is open, because Escape closes it in the next step.
        const QString highlighted = list->currentIndex().data().toString();
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(highlighted, expected);
        // Opening the list and leaving it with Escape must not change the text, whether it was
        // typed, picked or there from the start.
        QCOMPARE(range->currentText(), entry.isEmpty() ? QStringLiteral("1000") : entry);
        // In this case the expected value is the highlighted row, so the comparison of the box's
        // text at the end does not apply.
        return;
    }
    }
    QCOMPARE(range->currentText(), expected);
}

void Tst_Unit1::upToListRowsAre25PixelsHighInAnyFont_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("the window's font, 11 px") << 11;
    QTest::newRow("the box's own font, 21 px") << 21;
    QTest::newRow("a font of 40 px") << 40;
}

// The row height must not follow the font, even where the text at 40 pixels is taller than the
// row.
void Tst_Unit1::upToListRowsAre25PixelsHighInAnyFont()
{
    QFETCH(int, pixelSize);

    auto *range = find<QComboBox>("ComboBox1");
    QFont font = range->font();
    font.setPixelSize(pixelSize);
    range->setFont(font);
    range->showPopup();
    QAbstractItemView *list = range->view();
    QTRY_VERIFY(list->isVisible());
    // Shows that the font has reached the list; otherwise all three rows might measure the same
    // font and prove nothing.
    QCOMPARE(list->font().pixelSize(), pixelSize);
    QCOMPARE(list->model()->rowCount(), 7);
    for (int row = 0; row < 7; ++row)
        QCOMPARE(list->visualRect(list->model()->index(row, 0)).height(), 25);
    // Closes the list before cleanup() destroys the form it belongs to.
    range->hidePopup();
}

void Tst_Unit1::fasterDisabledAtTenMillisecondsIgnoresClicksAndSpace()
{
    QPushButton *faster = button("Button6");
    // Three presses go from 400 to 100 ms in steps of 100, and nine more from 100 to 10 in steps
    // of 10, which makes 12.
    for (int press = 0; press < 12; ++press)
        QTest::mouseClick(faster, Qt::LeftButton);
    QCOMPARE(timer()->interval(), 10);
    QVERIFY(!faster->isEnabled());
    const QString separator = QLocale::system().decimalPoint();
    QCOMPARE(find<QLineEdit>("Edit2")->text(), "0" + separator + "01");

    // Counts from here, so the 12 presses above are left out.
    QSignalSpy clicks(faster, &QPushButton::clicked);
    QTest::mouseClick(faster, Qt::LeftButton);
    // The key goes where the player's would: to whatever holds the focus now.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(timer()->interval(), 10);

    // One press of the other button leaves the bound, 10 + 10 = 20 ms, and must make Button6
    // usable again.
    QTest::mouseClick(button("Button7"), Qt::LeftButton);
    QCOMPARE(timer()->interval(), 20);
    QVERIFY(faster->isEnabled());
}

// The bound is the tick period in milliseconds at which the button gives out. The speed texts are
// written with a comma, which the test replaces with the system's separator.
void Tst_Unit1::keysOnADisabledSpeedButtonChangeNothingAndTabGoesOn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bound");
    QTest::addColumn<QString>("speedText");
    QTest::addColumn<Qt::Key>("move");
    QTest::addColumn<QString>("movesTo");

    QTest::newRow("Faster at 10 ms, Tab") << "Button6" << 10 << "0,01" << Qt::Key_Tab << "Button7";
    QTest::newRow("Faster at 10 ms, Shift+Tab")
        << "Button6" << 10 << "0,01" << Qt::Key_Backtab << "CheckBox1";
    QTest::newRow("Slower at 10000 ms, Tab")
        << "Button7" << 10000 << "10" << Qt::Key_Tab << "Edit2";
    QTest::newRow("Slower at 10000 ms, Shift+Tab")
        << "Button7" << 10000 << "10" << Qt::Key_Backtab << "Button6";
}

void Tst_Unit1::keysOnADisabledSpeedButtonChangeNothingAndTabGoesOn()
{
    QFETCH(QString, name);
    QFETCH(int, bound);
    QFETCH(QString, speedText);
    QFETCH(Qt::Key, move);
    QFETCH(QString, movesTo);

    // Shift+Tab arrives from a keyboard as Backtab with Shift held, so the modifier is sent along
    // with it.
    const auto press = [](Qt::Key key) {
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    QPushButton *speed = button(qPrintable(name));
    speed->setFocus(Qt::TabFocusReason);
    // Space tapped on the button until it gives out at its bound, then more keys past that.
    for (int presses = 0; presses < 100 && speed->isEnabled(); ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(timer()->interval(), bound);
    QVERIFY(!speed->isEnabled());
    for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter })
        press(key);
    QCOMPARE(timer()->interval(), bound);
    speedText.replace(',', QLocale::system().decimalPoint());
    QCOMPARE(find<QLineEdit>("Edit2")->text(), speedText);
    // If one of the keys had fallen through to a number or claim button, the money could have
    // changed.
    QCOMPARE(money(), QStringLiteral("0"));

    // Tab must go on from the disabled button's own place in the order, not from the start of the
    // window.
    press(move);
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(qPrintable(movesTo)));
}

void Tst_Unit1::aSpeedPressStartsTheTickPeriodAnew()
{
    // Had the 400 ms period gone on, the next tick would be due within 400 ms; a period started
    // anew at the press of "Slower" leaves nearly all of its 500.
    QTest::mouseClick(button("Button7"), Qt::LeftButton);
    QCOMPARE(timer()->interval(), 500);
    // remainingTime() is -1 for a timer that is not running, so this check tells a stopped timer
    // from a late one.
    QVERIFY(timer()->isActive());
    QVERIFY2(timer()->remainingTime() > 400, qPrintable(QString::number(timer()->remainingTime())));
}

// All four numbers are prime, so one claim turns each of them into 1 and pays for the whole board.
void Tst_Unit1::primeClaimOnTwoThreeFiveSevenPays130()
{
    setCells({ "2", "3", "5", "7" });
    QTest::mouseClick(button("Button9"), Qt::LeftButton);
    QCOMPARE(cells(), QStringList({ "1", "1", "1", "1" }));
    QCOMPARE(money(), QStringLiteral("130"));
}

void Tst_Unit1::aLongNumberShrinksItsFontToFitAndAShortOneRestoresIt()
{
    QPushButton *topRight = button("Button1");
    // The largest even int. Halved it still has ten digits, 1073741823, so the button must fit a
    // long text after the pick as well.
    setCells({ "2147483646", "3", "5", "7" });
    QTest::mouseClick(topRight, Qt::LeftButton);
    QCOMPARE(topRight->text(), QStringLiteral("1073741823"));
    const int wide = QFontMetrics(topRight->font()).horizontalAdvance(topRight->text());
    // Leaves more than 8 pixels of the button's 420 free, so the text must be under 412 wide.
    QVERIFY2(wide < topRight->width() - 8, qPrintable(QString::number(wide)));
    QVERIFY(topRight->font().pixelSize() < 80);
    QVERIFY(topRight->font().bold());

    setCells({ "20", "3", "5", "7" });
    QTest::mouseClick(topRight, Qt::LeftButton);
    QCOMPARE(topRight->text(), QStringLiteral("10"));
    // The size is worked out from the full 80 pixels for each text, not from the size to which the
    // last one shrank.
    QCOMPARE(topRight->font().pixelSize(), 80);
}

// Each row carries its own action. The table is built before init() makes a form for the row, so
// the lambdas look up their components when they are called, not here.
void Tst_Unit1::eachBoxTakesItsCaptionFromItsOwnRule_data()
{
    QTest::addColumn<std::function<void()>>("action");
    QTest::addColumn<QString>("caption");

    // The title cuts the name at its first "." and lowers all but its first letter; the math
    // library's box shows the whole file name.
    const QString title = QStringLiteral("Mygame");
#ifdef Q_OS_WIN
    const QString fileName = QStringLiteral("MYGAME.OLD.exe");
#else
    const QString fileName = QStringLiteral("MYGAME.OLD");
#endif
    QTest::newRow("error box of a pick") << std::function<void()>([this] {
        setRangeText("abc");
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
    }) << title;
    QTest::newRow("hint box") << std::function<void()>([this] {
        QTest::mouseClick(button("Button5"), Qt::LeftButton);
    }) << title;
    // Needs no click: the function given to Run() throws, as a failure while starting would.
    QTest::newRow("error box of start-up") << std::function<void()>([] {
        Application::Run([] { throw rules::EConvertError("''x'' is not a valid integer value"); });
    }) << title;
    QTest::newRow("math library's box") << std::function<void()>([this] {
        setRangeText("0");
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
    }) << fileName;
}

void Tst_Unit1::eachBoxTakesItsCaptionFromItsOwnRule()
{
    QFETCH(std::function<void()>, action);
    QFETCH(QString, caption);

    // Under the test's own name both rules give "tst_unit1"; ctest runs this test again in a
    // copy of the program named MYGAME.OLD, where they differ.
    if (!Application::ExeName().startsWith(QLatin1String("MYGAME.OLD")))
        QSKIP("tells the rules apart only in the copy named MYGAME.OLD");
    BoxWatcher boxes;
    action();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().caption, caption);
}

// One sequence on one form: the spy's count grows by exactly one per action, and each text is
// checked against the money or speed shown at that moment.
void Tst_Unit1::eachActionIsAnnouncedOnceWhenItIsDone()
{
    QSignalSpy heard(m_form.get(), &TForm1::announced);
    setCells({ "36", "12", "8", "4" });
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard.last().first().toString(), QStringLiteral("Right: 18. Money 8."));

    // The hint is told once its box has closed, with the ticks taken under the box left out of
    // its cost and never told themselves.
    find<QCheckBox>("CheckBox1")->setChecked(true);
    BoxWatcher boxes(timer());
    boxes.holdForTicks = 3;
    QTest::mouseClick(button("Button5"), Qt::LeftButton);
    // Switched off before the money is compared, so that no further tick can change it between the
    // announcement and the check.
    find<QCheckBox>("CheckBox1")->setChecked(false);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(heard.size(), 2);
    QCOMPARE(
        heard.last().first().toString(), QStringLiteral("Hint, 10 taken. Money %1.").arg(money()));
    // 8 from the pick, less 3 ticks and 10 for the hint, leaves -5.
    QCOMPARE(money().toInt(), 8 - 3 - 10);

    auto *grid = find<StringGrid>("StringGrid1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
        grid->visualRect(grid->model()->index(0, 10)).center());
    QCOMPARE(heard.size(), 3);
    QCOMPARE(heard.last().first().toString(), QStringLiteral("Factor 12."));

    QTest::mouseClick(button("Button6"), Qt::LeftButton);
    QCOMPARE(heard.size(), 4);
    // The speed is taken from the box as shown, so the check does not depend on the system's
    // decimal separator.
    QCOMPARE(heard.last().first().toString(),
        QStringLiteral("Speed %1.").arg(find<QLineEdit>("Edit2")->text()));

    // Paid before the error box: told once the box has closed.
    setCells({ "7", "11", "13", "17" });
    setRangeText("");
    QTest::mouseClick(button("Button8"), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 2);
    // Pay and error together give one announcement, not two. The watcher still holds this box for
    // three ticks, but with the countdown off they cost nothing.
    QCOMPARE(heard.size(), 5);
    QCOMPARE(heard.last().first().toString(),
        QStringLiteral("Before the error, 20 paid. Money %1.").arg(money()));
}

// Supplies main() with a QApplication, which the widgets need. The generated moc file is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(Tst_Unit1)
#include "tst_unit1.moc"
