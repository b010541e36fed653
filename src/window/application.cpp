// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "application.h"

#include "report.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProxyStyle>

#include <string>

namespace Application {

namespace {

    // In milliseconds, the unit Qt expects for the SH_ToolTip_WakeUpDelay hint.
    constexpr int toolTipShowDelayMs = 500;

    // Qt's tool tips wake after about 700 ms; the game's come after 500.
    class ToolTipTimingStyle : public QProxyStyle
    {
    public:
        int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
            QStyleHintReturn *returnData) const override
        {
            // Only the wake-up delay is answered here; each other hint goes to the wrapped style,
            // so the rest of the look and behaviour stays as it was.
            if (hint == SH_ToolTip_WakeUpDelay)
                return toolTipShowDelayMs;
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    };

    void showBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
    {
        // With no active window the box gets no parent and stands on its own, as can happen for an
        // error at start-up.
        QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
        // The text may hold what the player typed: it is data, never markup.
        box.setTextFormat(Qt::PlainText);
        // Runs a nested event loop, so timers and other events are still delivered while the
        // caller waits here.
        box.exec();
    }

} // namespace

void Initialize()
{
    // Built without a base style, the proxy wraps the application's default one; QApplication
    // takes ownership, so nothing here deletes it.
    QApplication::setStyle(new ToolTipTimingStyle);
}

QString TitleFromFileName(const QString &fileName)
{
    // Lower-casing goes through QString, since the std::string holds UTF-8 and a bytewise
    // conversion would miss letters outside ASCII.
    return QString::fromStdString(
        report::TitleFromFileName(fileName.toStdString(), [](const std::string &text) {
            return QString::fromStdString(text).toLower().toStdString();
        }));
}

QString ExeName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString Title()
{
    // Worked out on the first call and kept, so that call must come after the QApplication exists,
    // which applicationFilePath needs.
    static const QString title = TitleFromFileName(ExeName());
    return title;
}

void ShowException(const rules::Exception &error)
{
    showBox(QMessageBox::Critical, Title(),
        QString::fromStdString(report::ReportText(error.message())));
}

void ShowMessage(const QString &text)
{
    showBox(QMessageBox::NoIcon, Title(), text);
}

void ShowMathError(const QString &text)
{
    showBox(QMessageBox::Critical, ExeName(), text);
}

int Run(const std::function<void()> &startUpAndLoop) noexcept
{
    Dispatch(startUpAndLoop);
    return 0;
}

void HandleException() noexcept
{
    report::HandleException(ShowException);
}

} // namespace Application
