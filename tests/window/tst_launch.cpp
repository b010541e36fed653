// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "Unit1.h"
#include "launchshow.h"

#include <QRect>
#include <QTest>
#include <QWidget>

#include <windows.h>

#include <map>

namespace {

// The show state that the launcher of this process asked for, or -1 when it asked for none.
int launcherShowState()
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
}

std::map<QString, QRect> componentPlaces(const QWidget &form)
{
    std::map<QString, QRect> places;
    for (const QWidget *component : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        places[component->objectName()] = component->geometry();
    return places;
}

} // namespace

// How the game's window opens when a launcher asks for a show state, on the real windows
// platform. Each test runs in a process of its own, started by the launcher it names (see
// CMakeLists.txt): Windows hands the request over once, at process start.
class Tst_Launch : public QObject
{
    Q_OBJECT

private slots:
    void aMaximisedStartOpensMaximisedWithTheComponentsInPlace();
    void aMinimisedStartOpensMinimised();
    void aPlainStartOpensAtTheResourceSize();
};

void Tst_Launch::aMaximisedStartOpensMaximisedWithTheComponentsInPlace()
{
    QCOMPARE(launcherShowState(), SW_SHOWMAXIMIZED);
    const std::map<QString, QRect> resourcePlaces = componentPlaces(TForm1());
    TForm1 form;
    showAsLaunched(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto window = reinterpret_cast<HWND>(form.winId());
    QTRY_VERIFY(IsZoomed(window));
    QVERIFY(form.isMaximized());
    QVERIFY2(form.width() > 862 && form.height() > 579,
        qPrintable(QStringLiteral("%1 x %2").arg(form.width()).arg(form.height())));
    const std::map<QString, QRect> places = componentPlaces(form);
    QCOMPARE(places.size(), resourcePlaces.size());
    for (const auto &[name, place] : resourcePlaces)
        QVERIFY2(places.at(name) == place, qPrintable(name));
}

void Tst_Launch::aMinimisedStartOpensMinimised()
{
    QCOMPARE(launcherShowState(), SW_SHOWMINIMIZED);
    TForm1 form;
    showAsLaunched(form);
    const auto window = reinterpret_cast<HWND>(form.winId());
    QTRY_VERIFY(IsIconic(window));
    QVERIFY(form.isMinimized());
    QVERIFY(form.isVisible());
}

void Tst_Launch::aPlainStartOpensAtTheResourceSize()
{
    QVERIFY(launcherShowState() == -1 || launcherShowState() == SW_SHOWNORMAL);
    TForm1 form;
    showAsLaunched(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto window = reinterpret_cast<HWND>(form.winId());
    QVERIFY(!IsZoomed(window));
    QVERIFY(!IsIconic(window));
    QCOMPARE(form.windowState(), Qt::WindowNoState);
    QCOMPARE(form.size(), QSize(862, 579));
}

QTEST_MAIN(Tst_Launch)
#include "tst_launch.moc"
