// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The event recorder below is a plugin built into this test; Qt's plugin macros must know that
// before any Qt header is read.
#define QT_STATICPLUGIN

#include "application.h"
#include "boxwatcher.h"
#include "formtest.h"
#include "stringgrid.h"

#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One accessibility event as a screen reader receives it, with what it would read right then.
struct SeenEvent
{
    QString object;
    QAccessible::Event type;
    QString heard;
};

QList<SeenEvent> seenEvents;

bool isTextChange(QAccessible::Event type)
{
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved
        || type == QAccessible::TextUpdated;
}

// Where a component keeps what a screen reader reads of it: line edits are read by their text,
// everything else by its name.
QAccessible::Text readAs(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) ? QAccessible::Value : QAccessible::Name;
}

} // namespace

// Qt hands every accessibility event to its platform bridges, also while no assistive technology
// is active; an update handler would see them only while one is. This bridge records the changes
// of names and texts.
class EventRecorder : public QAccessibleBridge
{
public:
    void setRootObject(QAccessibleInterface *) override { }

    void notifyAccessibilityUpdate(QAccessibleEvent *event) override
    {
        const QAccessible::Event type = event->type();
        if (type != QAccessible::NameChanged && !isTextChange(type))
            return;
        QAccessibleInterface *target = event->accessibleInterface();
        if (!target || !event->object())
            return;
        seenEvents.append(
            { event->object()->objectName(), type, target->text(readAs(event->object())) });
    }
};

class EventRecorderPlugin : public QAccessibleBridgePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "../a11y/eventrecorder.json")

public:
    QAccessibleBridge *create(const QString &) override
    {
        // Qt keeps its bridges to the end and may or may not delete them; a plain pointer kept
        // here leaves the recorder reachable at exit either way, and is never used again.
        static QAccessibleBridge *made = nullptr;
        made = new EventRecorder;
        return made;
    }
};

Q_IMPORT_PLUGIN(EventRecorderPlugin)

namespace {

using Action = std::function<void(QWidget &form)>;

} // namespace

class Tst_Accessibility : public FormTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyComponentHasItsRoleNameAndDescription_data();
    void everyComponentHasItsRoleNameAndDescription();
    void upToBoxIsLabelledByItsLabel();
    void factorTableCellsReadAsTheirFactorsAndShowTheChosenOne();
    void everyChangeAScreenReaderReadsIsAnnounced_data();
    void everyChangeAScreenReaderReadsIsAnnounced();
    void theWholeGameIsPlayableWithTheKeyboardAlone();

private:
    QAccessibleInterface *accessible(QObject *object) const
    {
        return QAccessible::queryAccessibleInterface(object);
    }
    // What a screen reader reads of each component that the game writes.
    QMap<QString, QString> heard() const;
};

void Tst_Accessibility::initTestCase()
{
    Application::Initialize();
}

void Tst_Accessibility::init()
{
    QVERIFY(showFreshForm());
    seenEvents.clear();
}

void Tst_Accessibility::cleanup()
{
    m_form.reset();
}

QMap<QString, QString> Tst_Accessibility::heard() const
{
    QMap<QString, QString> texts;
    for (const char *name :
        { "Button1", "Button2", "Button3", "Button4", "Edit1", "Edit2", "Label3" }) {
        QWidget *widget = find<QWidget>(name);
        texts.insert(QLatin1String(name), accessible(widget)->text(readAs(widget)));
    }
    return texts;
}

void Tst_Accessibility::everyComponentHasItsRoleNameAndDescription_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QAccessible::Role>("role");
    // A null name stands for the number that the button shows, whatever was dealt.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    const auto row = [](const char *name, const char *component, QAccessible::Role role,
                         const QString &accessibleName, const char *description) {
        QTest::newRow(name) << component << role << accessibleName << description;
    };
    const QString itsNumber;

    row("the window, by its title", "TForm1", QAccessible::Window, "Зорнита",
        "divisibility drill: pick the numbers that are multiples of the factor");
    row("Label1", "Label1", QAccessible::StaticText, "Up to:", "numbers up to");
    row("Label2", "Label2", QAccessible::StaticText, "Factor:", "divisor");
    row("Label3, the factor", "Label3", QAccessible::StaticText, "2", "current factor");
    row("Label4", "Label4", QAccessible::StaticText,
        "You can choose new factor from the table:", "");
    row("Button2, read as its number", "Button2", QAccessible::Button, itsNumber,
        "top left number");
    row("Button4, read as its number", "Button4", QAccessible::Button, itsNumber,
        "bottom left number");
    row("Button1, read as its number", "Button1", QAccessible::Button, itsNumber,
        "top right number");
    row("Button3, read as its number", "Button3", QAccessible::Button, itsNumber,
        "bottom right number");
    row("Edit1, the money", "Edit1", QAccessible::EditableText, "Money", "money earned so far");
    row("Button5", "Button5", QAccessible::Button, "Hint",
        "shows the divisibility rule for the current factor for 10 money");
    row("CheckBox1", "CheckBox1", QAccessible::CheckBox, "Countdown",
        "while checked, every tick takes one unit of money");
    row("Button6", "Button6", QAccessible::Button, "Faster", "shortens the countdown period");
    row("Button7", "Button7", QAccessible::Button, "Slower", "lengthens the countdown period");
    row("Edit2, the speed", "Edit2", QAccessible::EditableText, "Speed",
        "countdown period in seconds");
#ifdef Q_OS_UNIX
    // AT-SPI reads a combo box by its text and finds its label through the buddy relation.
    row("ComboBox1, read as its text", "ComboBox1", QAccessible::ComboBox, "1000",
        "largest number dealt");
#else
    row("ComboBox1, named by its buddy", "ComboBox1", QAccessible::ComboBox,
        "Up to:", "largest number dealt");
#endif
    row("Button8", "Button8", QAccessible::Button, "no multiples",
        "claim that none of the four numbers is a multiple of the factor");
    row("StringGrid1", "StringGrid1", QAccessible::Table, "Factor table",
        "choosing a number makes it the factor");
    row("Button9", "Button9", QAccessible::Button, "prime number",
        "claim the prime numbers among the four");
}

void Tst_Accessibility::everyComponentHasItsRoleNameAndDescription()
{
    QFETCH(QString, component);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QWidget *widget =
        component == m_form->objectName() ? m_form.get() : find<QWidget>(qPrintable(component));
    QAccessibleInterface *seen = accessible(widget);
    QVERIFY(seen);
    QCOMPARE(seen->role(), role);
    if (name.isNull()) {
        auto *button = qobject_cast<QPushButton *>(widget);
        QVERIFY(button);
        name = button->text();
        bool isNumber = false;
        QVERIFY2(name.toInt(&isNumber) >= 1 && isNumber, qPrintable(name));
    }
    QCOMPARE(seen->text(QAccessible::Name), name);
    QCOMPARE(seen->text(QAccessible::Description), description);
}

void Tst_Accessibility::upToBoxIsLabelledByItsLabel()
{
    QAccessibleInterface *box = accessible(find<QComboBox>("ComboBox1"));
    QAccessibleInterface *label = accessible(find<QLabel>("Label1"));
    // Qt names each relation by the part that the other component plays.
    const auto labels = box->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), label->object());
    const auto labelled = label->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), box->object());
    // The edit inside takes the focus for the box, so it is what a screen reader meets there.
    QAccessibleInterface *edit = accessible(find<QComboBox>("ComboBox1")->lineEdit());
    QCOMPARE(edit->role(), QAccessible::EditableText);
    QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Up to:"));
}

void Tst_Accessibility::factorTableCellsReadAsTheirFactorsAndShowTheChosenOne()
{
    auto *grid = find<StringGrid>("StringGrid1");
    QAccessibleTableInterface *table = accessible(grid)->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->columnCount(), int(rules::factorTable.size()));
    QStringList read;
    for (int col = 0; col < table->columnCount(); ++col) {
        QAccessibleInterface *cell = table->cellAt(0, col);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        read << cell->text(QAccessible::Name);
    }
    QCOMPARE(read, factorTexts());

    // The chosen factor is the one selected cell, so a reader can tell which it is.
    QCOMPARE(table->selectedCellCount(), 1);
    QCOMPARE(table->selectedCells().first()->text(QAccessible::Name), QStringLiteral("2"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(table->selectedCellCount(), 1);
    QCOMPARE(table->selectedCells().first()->text(QAccessible::Name), QStringLiteral("3"));
}

void Tst_Accessibility::everyChangeAScreenReaderReadsIsAnnounced_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QString>("range");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("changed");

    const auto click = [](const char *name) {
        return Action([name](QWidget &form) {
            QTest::mouseClick(form.findChild<QWidget *>(QLatin1String(name)), Qt::LeftButton);
        });
    };
    const Action chooseThree = [](QWidget &form) {
        auto *grid = form.findChild<StringGrid *>(QStringLiteral("StringGrid1"));
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    const auto row = [](const char *name, const QStringList &board, const QString &range,
                         const Action &action, const QStringList &changed) {
        QTest::newRow(name) << board << range << action << changed;
    };

    row("a right pick renames its number and rewrites the money", { "36", "7", "9", "11" }, "1000",
        click("Button1"), { "Button1", "Edit1" });
    // With "Up to:" at 1 every new number is 1 or 2, so all four change.
    row("a wrong pick renames every number dealt anew", { "7", "9", "11", "13" }, "1",
        click("Button1"), { "Button1", "Button2", "Button3", "Button4", "Edit1" });
    row("a prime claim renames the primes and rewrites the money", { "2", "9", "5", "8" }, "1000",
        click("Button9"), { "Button1", "Button3", "Edit1" });
    row("a factor choice renames the factor label", { "2", "9", "5", "8" }, "1000", chooseThree,
        { "Label3" });
    row("a speed change rewrites the speed text", { "2", "9", "5", "8" }, "1000", click("Button6"),
        { "Edit2" });
}

void Tst_Accessibility::everyChangeAScreenReaderReadsIsAnnounced()
{
    QFETCH(QStringList, board);
    QFETCH(QString, range);
    QFETCH(Action, action);
    QFETCH(QStringList, changed);

    setCells(board);
    find<QComboBox>("ComboBox1")->setEditText(range);
    const QMap<QString, QString> before = heard();
    seenEvents.clear();
    action(*m_form);
    const QMap<QString, QString> after = heard();

    QStringList changedNow;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            changedNow << it.key();
    }
    changedNow.sort();
    changed.sort();
    QCOMPARE(changedNow, changed);

    // The last event from each changed component carries what a reader now reads there.
    for (const QString &name : changed) {
        const bool isText = readAs(find<QWidget>(qPrintable(name))) == QAccessible::Value;
        QString lastHeard;
        for (const SeenEvent &event : seenEvents) {
            if (event.object == name
                && (isText ? isTextChange(event.type) : event.type == QAccessible::NameChanged))
                lastHeard = event.heard;
        }
        QVERIFY2(!lastHeard.isNull(), qPrintable(name + " changed without an event"));
        QCOMPARE(lastHeard, after.value(name));
    }
}

void Tst_Accessibility::theWholeGameIsPlayableWithTheKeyboardAlone()
{
    const auto focusName = [] {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return QString();
        // The combo box's line edit holds the focus on the box's behalf.
        if (qobject_cast<QComboBox *>(focused->parentWidget()))
            focused = focused->parentWidget();
        return focused->objectName();
    };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    const auto tab = [&] { press(Qt::Key_Tab); };
    const QString separator = QLocale::system().decimalPoint();
    auto *factor = find<QLabel>("Label3");

    setCells({ "9", "7", "27", "3" });
    QCOMPARE(focusName(), QStringLiteral("Button2"));

    // Back through the tab order to the factor table, and 3 as the factor.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("Button9"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("StringGrid1"));
    press(Qt::Key_Right);
    QCOMPARE(factor->text(), QStringLiteral("3"));

    // "prime number" pays for 7 and 3.
    tab();
    QCOMPARE(focusName(), QStringLiteral("Button9"));
    press(Qt::Key_Space);
    QCOMPARE(cells(), QStringList({ "9", "1", "27", "1" }));
    QCOMPARE(money(), QStringLiteral("40"));

    // Wear the top-right and bottom-right numbers down to 1, for 8 a pick, and the bonus of 50.
    tab();
    tab();
    tab();
    QCOMPARE(focusName(), QStringLiteral("Button1"));
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    tab();
    QCOMPARE(focusName(), QStringLiteral("Button3"));
    press(Qt::Key_Return);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    press(Qt::Key_Space);
    QCOMPARE(cells(), QStringList({ "1", "1", "1", "1" }));
    QCOMPARE(money(), QStringLiteral("130"));

    // The money box takes the focus but no typing.
    tab();
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    press(Qt::Key_5);
    QCOMPARE(money(), QStringLiteral("130"));

    // A hint, its box closed with Enter; the focus comes back to "Hint".
    tab();
    QCOMPARE(focusName(), QStringLiteral("Button5"));
    {
        // Closed with Enter on whatever has the focus in it, as a player without a mouse would.
        BoxWatcher boxes;
        boxes.closeWith = BoxWatcher::CloseWith::EnterKey;
        press(Qt::Key_Return);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text, hintFor(3));
    }
    QCOMPARE(money(), QStringLiteral("120"));
    // A desktop's window manager hands the activation back once the box has gone; the offscreen
    // platform has none to do it.
    m_form->activateWindow();
    QTRY_COMPARE(focusName(), QStringLiteral("Button5"));

    // Space switches the countdown on, and it takes money, and off again.
    tab();
    QCOMPARE(focusName(), QStringLiteral("CheckBox1"));
    auto *countdown = find<QCheckBox>("CheckBox1");
    press(Qt::Key_Space);
    QVERIFY(countdown->isChecked());
    QTRY_VERIFY(money().toInt() < 120);
    press(Qt::Key_Space);
    QVERIFY(!countdown->isChecked());
    const int afterCountdown = money().toInt();

    // "Faster" and "Slower".
    tab();
    QCOMPARE(focusName(), QStringLiteral("Button6"));
    press(Qt::Key_Return);
    QCOMPARE(find<QLineEdit>("Edit2")->text(), "0" + separator + "3");
    tab();
    QCOMPARE(focusName(), QStringLiteral("Button7"));
    press(Qt::Key_Space);
    QCOMPARE(find<QLineEdit>("Edit2")->text(), "0" + separator + "4");

    // A new range typed over the old one.
    tab();
    QCOMPARE(focusName(), QStringLiteral("Edit2"));
    tab();
    QCOMPARE(focusName(), QStringLiteral("ComboBox1"));
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
    QCOMPARE(find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("100"));

    // Four ones hold no multiple of 3: "no multiples" pays 20 and deals four new numbers.
    tab();
    QCOMPARE(focusName(), QStringLiteral("Button8"));
    press(Qt::Key_Space);
    QCOMPARE(money(), QString::number(afterCountdown + 20));

    // Back to 2 as the factor, past the far end of the table.
    tab();
    QCOMPARE(focusName(), QStringLiteral("StringGrid1"));
    press(Qt::Key_End);
    QCOMPARE(factor->text(), QStringLiteral("25"));
    press(Qt::Key_Home);
    QCOMPARE(factor->text(), QStringLiteral("2"));

    // A pick under the typed range is worth 7, right or wrong.
    tab();
    tab();
    QCOMPARE(focusName(), QStringLiteral("Button2"));
    const int picked = find<QPushButton>("Button2")->text().toInt();
    press(Qt::Key_Space);
    QCOMPARE(money(), QString::number(afterCountdown + 20 + (picked % 2 == 0 ? 7 : -7)));
}

QTEST_MAIN(Tst_Accessibility)
#include "tst_accessibility.moc"
