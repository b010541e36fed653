// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "launchshow.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

void showAsLaunched(QWidget &window)
{
#ifdef Q_OS_WIN
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    // wShowWindow means something only when this flag is set; otherwise the window is shown
    // normally.
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        switch (startup.wShowWindow) {
        case SW_SHOWMAXIMIZED:
            window.showMaximized();
            return;
        // Every way of asking for a minimised start ends in the same call.
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            window.showMinimized();
            return;
        // Any other request, SW_HIDE included, still shows the window normally.
        default:
            break;
        }
    }
#endif
    window.show();
}
