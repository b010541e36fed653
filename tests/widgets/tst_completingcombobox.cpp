// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "completingcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTestEventList>

namespace {

// Drives a CompletingComboBox with simulated keys, a paste, an input method commit and a mouse
// pick, then checks the text it ends with and, where they matter, the selection, cursor and
// entries. The data functions fill tables of start state, keys and expected result, and the test
// of the same name runs once per row. Each run builds a fresh ComboWindow and focuses it before it
// sets the start state and sends input, so no run depends on another.
QStringList upToList()
{
    return { QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"),
        QStringLiteral("100"), QStringLiteral("1000"), QStringLiteral("10000"),
        QStringLiteral("100000") };
}

// Tests compare this with the list the box was filled with, so an entry added, lost or moved by
// the input shows up.
QStringList itemTexts(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    return texts;
}

// Queues a press and a release per character, so "15" arrives as two keys and the completion made
// by the 1 is already in place when the 5 comes. Callers may append further keys to the returned
// list.
QTestEventList typing(const QString &characters)
{
    QTestEventList keys;
    keys.addKeyClicks(characters);
    return keys;
}

// The "Up to:" box as the main window's form sets it up: it gives the list and the text, and
// leaves editability, the insert policy and completion to the class.
class ComboWindow
{
public:
    explicit ComboWindow(const QStringList &items = upToList())
    {
        window.resize(300, 100);
        combo->setGeometry(20, 20, 148, 33);
        combo->addItems(items);
        combo->setCurrentText(QStringLiteral("1000"));
    }

    // Key input depends on focus, which a widget has only in an active window, hence the wait
    // before setFocus(). A false result has to end the test, as the later checks would say nothing
    // about completion.
    [[nodiscard]] bool showAndFocus()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        combo->setFocus();
        return combo->hasFocus();
    }

    // Starts from text with the characters [selStart, selStart + selLength) selected, or with the
    // cursor at selStart when selLength is 0.
    void start(const QString &text, int selStart, int selLength)
    {
        QLineEdit *edit = combo->lineEdit();
        // setText() drops any selection and moves the cursor to the end, so the selection or
        // cursor can only be placed after it.
        edit->setText(text);
        // The cursor ends up behind the selected range: 3 and 3 on "100000" select the last three
        // 0s and leave the cursor at 6.
        if (selLength > 0)
            edit->setSelection(selStart, selLength);
        else
            edit->setCursorPosition(selStart);
    }

    QWidget window;
    // The window owns the combo as its parent and deletes it. It must stay declared above, since
    // this initializer passes it on.
    CompletingComboBox *combo = new CompletingComboBox(&window);
};

} // namespace

class Tst_CompletingComboBox : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data to fill the table for the slot named without that
    // ending, and does not run it as a test.
    void typingCompletesFromTheList_data();
    void typingCompletesFromTheList();
    void enterKeepsTheTextAndTheList_data();
    void enterKeepsTheTextAndTheList();
    void pastedTextIsNotCompleted();
    void inputMethodCommitCompletesLikeAKey();
    void pickingFromTheDropDownSetsTheText();
};

void Tst_CompletingComboBox::typingCompletesFromTheList_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursor");

    const QStringList upTo = upToList();
    // The values must be streamed in the order of the addColumn() calls above. The first four
    // describe the start state and the keys, the last three the expected text, selected part and
    // cursor.
    auto row = [&](const char *name, const QStringList &items, const QString &startText,
                   int selStart, int selLength, const QTestEventList &keys, const QString &text,
                   const QString &selected, int cursor) {
        QTest::newRow(name) << items << startText << selStart << selLength << keys << text
                            << selected << cursor;
    };

    // Into the empty box, one key after the other.
    row("1 completes to the first entry, 10", upTo, "", 0, 0, typing("1"), "10", "0", 2);
    // The 1 gives 10 with the 0 selected, and the 5 replaces that 0. No entry begins with 15, so
    // it stays as typed.
    row("1 then 5 types over the completed 0", upTo, "", 0, 0, typing("15"), "15", "", 2);
    // The typed 0 replaces the selected one. 10 is itself the first entry that begins with 10, so
    // nothing remains to be selected.
    row("1 then 0 takes the entry 10 whole", upTo, "", 0, 0, typing("10"), "10", "", 2);
    row("1 and four 0s walk up to 10000", upTo, "", 0, 0, typing("10000"), "10000", "", 5);
    row("1 and five 0s reach the last entry", upTo, "", 0, 0, typing("100000"), "100000", "", 6);
    row("past the last entry digits type as usual", upTo, "", 0, 0, typing("1000000"), "1000000",
        "", 7);
    row("1 0 5 leaves the list", upTo, "", 0, 0, typing("105"), "105", "", 3);
    row("2 completes to 20", upTo, "", 0, 0, typing("2"), "20", "0", 2);
    row("5 completes to 50", upTo, "", 0, 0, typing("5"), "50", "0", 2);
    row("3 begins no entry", upTo, "", 0, 0, typing("3"), "3", "", 1);
    row("0 begins no entry", upTo, "", 0, 0, typing("0"), "0", "", 1);
    row("letters type as usual", upTo, "", 0, 0, typing("abc"), "abc", "", 3);
    row("a space types as usual", upTo, "100", 3, 0, typing(" "), "100 ", "", 4);

    // From the start text "1000".
    row("0 after 1000 completes to 10000", upTo, "1000", 4, 0, typing("0"), "10000", "", 5);
    row("5 after 1000 types as usual", upTo, "1000", 4, 0, typing("5"), "10005", "", 5);
    row("2 over the whole selected text completes to 20", upTo, "1000", 0, 4, typing("2"), "20",
        "0", 2);
    row("1 over the whole selected text completes to 10", upTo, "1000", 0, 4, typing("1"), "10",
        "0", 2);

    // The cursor or the selection away from the end.
    row("cursor inside, no selection: whole text plus 0 is 1000", upTo, "100", 1, 0, typing("0"),
        "1000", "", 4);
    // The text looked up is the whole text plus the key, here 1005, which begins no entry. The 5
    // then goes in at the cursor, giving 1500 with the cursor at 2.
    row("cursor inside, no selection, no entry: 5 typed at the cursor", upTo, "100", 1, 0,
        typing("5"), "1500", "", 2);
    row("cursor at the start: whole text plus 0 is 100", upTo, "10", 0, 0, typing("0"), "100", "",
        3);
    // The lookup is for 01, which begins no entry. Typing at the cursor then gives 10, which is an
    // entry, yet the cursor stays at 1 as after plain typing.
    row("cursor at the start, no entry: 1 typed at the cursor", upTo, "0", 0, 0, typing("1"), "10",
        "", 1);
    // Both the selected 23 and the 4 behind it are left out: 1 plus 0 is 10, an entry, which
    // becomes the whole text.
    row("selection inside: text before it plus 0 is 10", upTo, "1234", 1, 2, typing("0"), "10", "",
        2);
    // 19 begins no entry, so the 9 replaces just the selected 23 and the 4 behind it survives.
    row("selection inside, no entry: 9 replaces it", upTo, "1234", 1, 2, typing("9"), "194", "", 2);
    row("selection at the end: text before it plus 0 is 1000", upTo, "100000", 3, 3, typing("0"),
        "1000", "", 4);

    // Keys that edit or move as usual.
    QTestEventList backspace = typing("1");
    backspace.addKeyClick(Qt::Key_Backspace);
    // If the remaining 1 were completed again, the 0 would come straight back and the player could
    // never delete it.
    row("Backspace removes the completed 0 and completes nothing", upTo, "", 0, 0, backspace, "1",
        "", 1);
    QTestEventList backspaceThenFive = backspace;
    backspaceThenFive.addKeyClicks(QStringLiteral("5"));
    row("after Backspace 5 types as usual", upTo, "", 0, 0, backspaceThenFive, "15", "", 2);
    QTestEventList deleteKey = typing("2");
    deleteKey.addKeyClick(Qt::Key_Delete);
    row("Delete removes the completed 0 and completes nothing", upTo, "", 0, 0, deleteKey, "2", "",
        1);
    QTestEventList endThenZero = typing("1");
    endThenZero.addKeyClick(Qt::Key_End);
    endThenZero.addKeyClicks(QStringLiteral("0"));
    // Without End the 0 would replace the selected 0 and leave 10, as in the row for 1 then 0.
    row("End drops the selection, so 0 appends to the whole 10", upTo, "", 0, 0, endThenZero, "100",
        "", 3);
    QTestEventList leftThenFive;
    leftThenFive.addKeyClick(Qt::Key_Left);
    leftThenFive.addKeyClicks(QStringLiteral("5"));
    // The cursor moves to 3. 1000 plus 5 begins no entry, so the 5 goes in before the last 0 and
    // the cursor follows it to 4.
    row("Left arrow moves the cursor for usual typing", upTo, "1000", 4, 0, leftThenFive, "10050",
        "", 4);

    // Modifiers: completion goes with whatever the line edit would type.
    QTestEventList controlOne;
    controlOne.addKeyClick(Qt::Key_1, Qt::ControlModifier);
    row("Ctrl+1 types nothing", upTo, "", 0, 0, controlOne, "", "", 0);
    QTestEventList altGrOne;
    altGrOne.addKeyClick(Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    // Windows reports AltGr as Ctrl and Alt together, so this pair has to count as typing although
    // Ctrl alone does not.
    row("Ctrl+Alt+1 (AltGr) types and completes", upTo, "", 0, 0, altGrOne, "10", "0", 2);
    QTestEventList keypadOne;
    keypadOne.addKeyClick(Qt::Key_1, Qt::KeypadModifier);
    row("keypad 1 completes", upTo, "", 0, 0, keypadOne, "10", "0", 2);

    // Other lists: case and list order.
    const QStringList fruit = { "Apple", "apricot", "Banana" };
    // Matching ignores case and the entry's spelling wins, so the typed a turns into A.
    row("lower case a shows the entry's own Apple", fruit, "", 0, 0, typing("a"), "Apple", "pple",
        5);
    // The a and the p both show Apple. The r makes it Apr, which only apricot begins with, so the
    // text changes to that entry and its lower case a.
    row("apr goes on to apricot", fruit, "", 0, 0, typing("apr"), "apricot", "icot", 7);
    row("APR in capitals also gives apricot", fruit, "", 0, 0, typing("APR"), "apricot", "icot", 7);
    row("b completes to Banana", fruit, "", 0, 0, typing("b"), "Banana", "anana", 6);
    row("first matching entry in list order, not the shortest", { "1000", "10" }, "", 0, 0,
        typing("1"), "1000", "000", 4);
}

void Tst_CompletingComboBox::typingCompletesFromTheList()
{
    QFETCH(QStringList, items);
    QFETCH(QString, startText);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, cursor);

    ComboWindow form(items);
    // A failed QVERIFY returns from the test function, so no keys are sent to a box without focus.
    QVERIFY(form.showAndFocus());
    form.start(startText, selStart, selLength);

    // The combo is the target because an editable QComboBox is the focus proxy of its line edit
    // and hands the keys on to it.
    keys.simulate(form.combo);

    QCOMPARE(form.combo->currentText(), text);
    QCOMPARE(form.combo->lineEdit()->selectedText(), selected);
    QCOMPARE(form.combo->lineEdit()->cursorPosition(), cursor);
    QCOMPARE(itemTexts(*form.combo), items);
}

void Tst_CompletingComboBox::enterKeepsTheTextAndTheList_data()
{
    QTest::addColumn<QString>("startText");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");

    // Qt has separate key codes for Return and for Enter on the keypad, so both are tried.
    QTestEventList returnKey;
    returnKey.addKeyClick(Qt::Key_Return);
    QTestEventList keypadEnter;
    keypadEnter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
    QTestEventList typedThenReturn = typing("777");
    typedThenReturn.addKeyClick(Qt::Key_Return);
    // At the Enter the box shows 10 with the 0 still selected; the completed 10 must remain, not
    // the typed 1.
    QTestEventList completedThenEnter = typing("1");
    completedThenEnter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);

    QTest::newRow("Return on the start text 1000") << "1000" << 4 << 0 << returnKey << "1000";
    // 777 is no entry. An editable QComboBox with its default insert policy would add it to the
    // list on Return.
    QTest::newRow("Return on a new number 777") << "777" << 3 << 0 << returnKey << "777";
    QTest::newRow("keypad Enter on a new number 777") << "777" << 3 << 0 << keypadEnter << "777";
    QTest::newRow("Return after typing 777") << "" << 0 << 0 << typedThenReturn << "777";
    QTest::newRow("Return on the empty box") << "" << 0 << 0 << returnKey << "";
    QTest::newRow("keypad Enter after 1 completed to 10")
        << "" << 0 << 0 << completedThenEnter << "10";
    QTest::newRow("Return on 10 with 0 selected") << "10" << 1 << 1 << returnKey << "10";
    QTest::newRow("keypad Enter on letters") << "abc" << 1 << 0 << keypadEnter << "abc";
    QTest::newRow("keypad Enter on the last entry")
        << "100000" << 6 << 0 << keypadEnter << "100000";
}

void Tst_CompletingComboBox::enterKeepsTheTextAndTheList()
{
    QFETCH(QString, startText);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text);

    ComboWindow form;
    QVERIFY(form.showAndFocus());
    form.start(startText, selStart, selLength);

    keys.simulate(form.combo);

    QCOMPARE(form.combo->currentText(), text);
    // upToList() has seven entries; an inserted 777 would make eight.
    QCOMPARE(form.combo->count(), 7);
    QCOMPARE(itemTexts(*form.combo), upToList());
}

void Tst_CompletingComboBox::pastedTextIsNotCompleted()
{
    ComboWindow form;
    QVERIFY(form.showAndFocus());
    form.start(QString(), 0, 0);
    QApplication::clipboard()->setText(QStringLiteral("1"));
    // Some platforms do not keep the text, and a paste would then say nothing about completion, so
    // the test is skipped instead of failing.
    if (QApplication::clipboard()->text() != QLatin1String("1"))
        QSKIP("This platform has no clipboard to paste from");

    QTest::keyClick(form.combo, Qt::Key_V, Qt::ControlModifier);

    // A typed 1 would have become 10 with the 0 selected, so a bare 1 shows that the paste was
    // left alone.
    QCOMPARE(form.combo->currentText(), QStringLiteral("1"));
    QCOMPARE(form.combo->lineEdit()->selectedText(), QString());
}

void Tst_CompletingComboBox::inputMethodCommitCompletesLikeAKey()
{
    ComboWindow form;
    QVERIFY(form.showAndFocus());
    form.start(QString(), 0, 0);

    // An input method delivers finished text in an event of its own, without a key press, so
    // handling of keys alone would miss it.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("1"));
    QApplication::sendEvent(form.combo, &commit);

    QCOMPARE(form.combo->currentText(), QStringLiteral("10"));
    QCOMPARE(form.combo->lineEdit()->selectedText(), QStringLiteral("0"));
}

void Tst_CompletingComboBox::pickingFromTheDropDownSetsTheText()
{
    ComboWindow form;
    QVERIFY(form.showAndFocus());

    form.combo->showPopup();
    QAbstractItemView *list = form.combo->view();
    // The list may open with a delay, so this keeps processing events until it is visible or the
    // time runs out.
    QTRY_VERIFY(list->isVisible());
    // Rows count from 0, so row 3 is the fourth entry. Its text is checked first, so that a
    // changed list fails here and not after the click.
    const QModelIndex hundred = list->model()->index(3, 0);
    QCOMPARE(hundred.data().toString(), QStringLiteral("100"));
    // visualRect() is in the coordinates of the viewport, which is also the widget that receives
    // the mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(hundred).center());

    QTRY_VERIFY(!list->isVisible());
    // The box started with 1000, so 100 can only come from the pick.
    QCOMPARE(form.combo->currentText(), QStringLiteral("100"));
    QCOMPARE(itemTexts(*form.combo), upToList());
}

// Supplies main() with a QApplication and runs the slots. The moc file has to be included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(Tst_CompletingComboBox)
#include "tst_completingcombobox.moc"
