// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "announcer.h"

#include <QString>
#include <QWidget>
#include <QtGui/qtguiglobal.h>
#if QT_CONFIG(accessibility)
#include <QAccessible>
#include <QAccessibleWidget>
#endif

#include <mutex>

#if defined(Q_OS_WIN) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// windows.h first: the others build on it.
#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>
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

#if QT_CONFIG(accessibility) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0) && !defined(Q_OS_WIN)
#define ZORNITA_ANNOUNCE_BY_NOTIFICATION
// Qt before 6.8 has no announcement for AT-SPI. Orca speaks a notification as it is shown,
// wherever the focus is, and leaves out the role's name for one inside a status bar. So the
// window carries a status bar with a notification in it, both never on the screen and never
// focused; the notification's name is the sentence, and a show event has it spoken.
class SilentWidget final : public QWidget
{
public:
    SilentWidget(QAccessible::Role role, QWidget *parent)
        : QWidget(parent)
        , m_role(role)
    {
        setAttribute(Qt::WA_DontShowOnScreen);
        hide();
    }

    QAccessible::Role role() const { return m_role; }

private:
    const QAccessible::Role m_role;
};

QAccessibleInterface *silentAccessible(const QString &, QObject *object)
{
    if (auto *widget = dynamic_cast<SilentWidget *>(object))
        return new QAccessibleWidget(widget, widget->role());
    return nullptr;
}

const QString notificationName = QStringLiteral("announcement");
#endif

} // namespace

namespace Announcer {

void Prepare(QWidget *window)
{
#ifdef ZORNITA_ANNOUNCE_BY_NOTIFICATION
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(silentAccessible); });
    auto *holder = new SilentWidget(QAccessible::StatusBar, window);
    auto *notification = new SilentWidget(QAccessible::Notification, holder);
    notification->setObjectName(notificationName);
#else
    static_cast<void>(window);
#endif
}

void Announce(QWidget *window, const QString &sentence)
{
    if (!window || sentence.isEmpty())
        return;
#if QT_CONFIG(accessibility) && QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window, sentence);
    QAccessible::updateAccessibility(&event);
#elif defined(Q_OS_WIN)
    announceThroughUiAutomation(window, sentence);
#elif defined(ZORNITA_ANNOUNCE_BY_NOTIFICATION)
    auto *notification = window->findChild<QWidget *>(notificationName);
    if (!notification)
        return;
    notification->setAccessibleName(sentence);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#else
    static_cast<void>(window);
#endif
}

} // namespace Announcer
