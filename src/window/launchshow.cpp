// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "launchshow.h"

#include <QWidget>

#ifdef Q_OS_WASM
#include <QScreen>

#include <algorithm>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

void showAsLaunched(QWidget &window)
{
#ifdef Q_OS_WIN
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        switch (startup.wShowWindow) {
        case SW_SHOWMAXIMIZED:
            window.showMaximized();
            return;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            window.showMinimized();
            return;
        default:
            break;
        }
    }
#endif
#ifdef Q_OS_WASM
    // A page has no window manager to place the window: it stands centred on the page, and
    // again when the page is resized, with its title bar never above the page's top.
    const auto centre = [&window] {
        const QRect page = window.screen()->availableGeometry();
        QRect frame = window.frameGeometry();
        frame.moveCenter(page.center());
        window.move(std::max(frame.left(), page.left()), std::max(frame.top(), page.top()));
    };
    // The frame's size is known once the platform window exists.
    window.winId();
    centre();
    QObject::connect(window.screen(), &QScreen::availableGeometryChanged, &window, centre);
    // show() would fill the page with the window, as Qt does for a page's first window.
    window.showNormal();
    return;
#endif
    window.show();
}
