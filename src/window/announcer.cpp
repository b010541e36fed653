// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "announcer.h"

#include <QString>
#include <QWidget>
#include <QtGui/qtguiglobal.h>
#if QT_CONFIG(accessibility)
#include <QAccessible>
#endif

#if defined(Q_OS_WIN) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <oleauto.h>
#include <uiautomationcore.h>
#include <windows.h>
#endif

namespace {

#if defined(Q_OS_WIN) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt raises UI Automation notifications itself only from 6.8. Narrator and NVDA speak them;
// Windows has them from Windows 10 1709, and MinGW-w64's headers and import libraries predate
// them, so both functions are looked up at run time, with their types as Microsoft documents
// them.
using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(
    IRawElementProviderSimple *, int kind, int processing, BSTR displayString, BSTR activityId);
constexpr int notificationKindActionCompleted = 2;
constexpr int notificationProcessingMostRecent = 3;

void announceThroughUiAutomation(QWidget *window, const QString &sentence)
{
    static const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core)
        return;
    static const auto hostProvider = reinterpret_cast<HostProviderFromHwnd>(
        reinterpret_cast<void *>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
    static const auto raise = reinterpret_cast<RaiseNotificationEvent>(
        reinterpret_cast<void *>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
    if (!hostProvider || !raise)
        return;
    IRawElementProviderSimple *provider = nullptr;
    if (FAILED(hostProvider(reinterpret_cast<HWND>(window->winId()), &provider)) || !provider)
        return;
    BSTR text = SysAllocStringLen(
        reinterpret_cast<const OLECHAR *>(sentence.utf16()), UINT(sentence.size()));
    // One activity for every sentence: a newer one replaces one not yet spoken.
    BSTR activity = SysAllocString(L"zornita-action");
    raise(provider, notificationKindActionCompleted, notificationProcessingMostRecent, text,
        activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
}
#endif

} // namespace

namespace Announcer {

void Announce(QWidget *window, const QString &sentence)
{
    if (!window || sentence.isEmpty())
        return;
#if QT_CONFIG(accessibility) && QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window, sentence);
    QAccessible::updateAccessibility(&event);
#elif defined(Q_OS_WIN)
    announceThroughUiAutomation(window, sentence);
#else
    static_cast<void>(window);
#endif
}

} // namespace Announcer
