// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "pushbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks which mouse buttons and keys click a PushButton, that a held key clicks it once, and that
// a disabled one does not click. The tables name an Input or a key, which give() or hold() turns
// into events for the middle button of a fresh ButtonWindow. Signal spies are attached before the
// input, so they count just the clicks it causes.
enum class Input { LeftClick, RightClick, MiddleClick, Space, Return, KeypadEnter, Letter };

// A button between two others, in a window of its own, with the keyboard focus.
class ButtonWindow
{
public:
    ButtonWindow()
    {
        window.resize(300, 200);
        before->setGeometry(10, 10, 100, 30);
        button->setGeometry(10, 60, 100, 30);
        after->setGeometry(10, 110, 100, 30);
        button->setText(QStringLiteral("Faster"));
    }

    // Waits for activation because a widget has the focus only in an active window. On false the
    // caller's QVERIFY ends the test before any input is sent.
    [[nodiscard]] bool showAndFocus()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        button->setFocus();
        return button->hasFocus();
    }

    QWidget window;
    // The window deletes the buttons as their parent, and must stay declared above them because
    // their initializers use it.
    PushButton *before = new PushButton(&window);
    PushButton *button = new PushButton(&window);
    PushButton *after = new PushButton(&window);
};

// Each key click is a press followed by a release. Both are needed, since a Qt button answers
// Space on the release. Mouse clicks land in the middle of the button, as no position is given.
void give(PushButton *button, Input input)
{
    switch (input) {
    case Input::LeftClick:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case Input::RightClick:
        QTest::mouseClick(button, Qt::RightButton);
        break;
    case Input::MiddleClick:
        QTest::mouseClick(button, Qt::MiddleButton);
        break;
    case Input::Space:
        QTest::keyClick(button, Qt::Key_Space);
        break;
    case Input::Return:
        QTest::keyClick(button, Qt::Key_Return);
        break;
    case Input::KeypadEnter:
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Input::Letter:
        QTest::keyClick(button, Qt::Key_A);
        break;
    }
}

// A key held down: its press, auto-repeated presses (each with the release that the window
// system sends along), and the final release.
void hold(PushButton *button, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    enum { RepeatCount = 5 };
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(button, &press);
    for (int i = 0; i < RepeatCount; ++i) {
        // The last argument marks the event as auto-repeat, the only thing that tells it from a
        // real release or press.
        QKeyEvent repeatedRelease(QEvent::KeyRelease, key, modifiers, text, true);
        QApplication::sendEvent(button, &repeatedRelease);
        QKeyEvent repeatedPress(QEvent::KeyPress, key, modifiers, text, true);
        QApplication::sendEvent(button, &repeatedPress);
    }
    // This release carries no auto-repeat mark, so it ends the hold. With 5 repeats the button has
    // then received 6 presses and 6 releases, for which one click is expected.
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(button, &release);
}

} // namespace

// Lets the test tables store an Input in a QVariant. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Input)

class Tst_PushButton : public QObject
{
    Q_OBJECT

private slots:
    void inputClicksTheFocusedButton_data();
    void inputClicksTheFocusedButton();
    void heldKeyClicksOnce_data();
    void heldKeyClicksOnce();
    void disabledButtonIgnoresEveryInput_data();
    void disabledButtonIgnoresEveryInput();
};

void Tst_PushButton::inputClicksTheFocusedButton_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("clicks");

    QTest::newRow("left mouse button clicks") << Input::LeftClick << 1;
    QTest::newRow("right mouse button does not") << Input::RightClick << 0;
    QTest::newRow("middle mouse button does not") << Input::MiddleClick << 0;
    QTest::newRow("Space clicks") << Input::Space << 1;
    QTest::newRow("Return clicks") << Input::Return << 1;
    QTest::newRow("keypad Enter clicks") << Input::KeypadEnter << 1;
    QTest::newRow("a letter does not") << Input::Letter << 0;
}

void Tst_PushButton::inputClicksTheFocusedButton()
{
    QFETCH(Input, input);
    QFETCH(int, clicks);

    ButtonWindow form;
    QVERIFY(form.showAndFocus());
    QSignalSpy clicked(form.button, &QAbstractButton::clicked);
    QSignalSpy beforeClicked(form.before, &QAbstractButton::clicked);
    QSignalSpy afterClicked(form.after, &QAbstractButton::clicked);

    give(form.button, input);

    QCOMPARE(clicked.count(), clicks);
    // The neighbours would show input that went to the wrong button, and the focus check below a
    // key that moved the focus.
    QCOMPARE(beforeClicked.count(), 0);
    QCOMPARE(afterClicked.count(), 0);
    QVERIFY(form.button->hasFocus());
}

void Tst_PushButton::heldKeyClicksOnce_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");

    // The text is what a keyboard sends along with the key: a space, or a carriage return for both
    // Return and Enter.
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers() << " ";
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers() << "\r";
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "\r";
}

void Tst_PushButton::heldKeyClicksOnce()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);

    ButtonWindow form;
    QVERIFY(form.showAndFocus());
    QSignalSpy clicked(form.button, &QAbstractButton::clicked);

    hold(form.button, key, modifiers, text);

    // A click for every press would give 6 here.
    QCOMPARE(clicked.count(), 1);
}

void Tst_PushButton::disabledButtonIgnoresEveryInput_data()
{
    QTest::addColumn<Input>("input");

    // Just the inputs that click an enabled button are listed, as 0 clicks from the others would
    // prove nothing.
    QTest::newRow("left mouse button") << Input::LeftClick;
    QTest::newRow("Space") << Input::Space;
    QTest::newRow("Return") << Input::Return;
    QTest::newRow("keypad Enter") << Input::KeypadEnter;
}

void Tst_PushButton::disabledButtonIgnoresEveryInput()
{
    QFETCH(Input, input);

    ButtonWindow form;
    QVERIFY(form.showAndFocus());
    QSignalSpy clicked(form.button, &QAbstractButton::clicked);
    // Disabled while it has the focus, as the rules disable "Faster" under the player's hands.
    form.button->setEnabled(false);

    // The button is named as the target, so the input is aimed at it even if disabling it has
    // taken the focus away.
    give(form.button, input);

    QCOMPARE(clicked.count(), 0);
}

QTEST_MAIN(Tst_PushButton)
#include "tst_pushbutton.moc"
