// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "Unit1.h"
#include "application.h"
#include "launchshow.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QList>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

namespace {

// What Qt says while it connects to the display is held back until it has connected. Where it
// finds no display, Qt would print its warnings and a fatal error and then abort with a core
// dump; the game prints one line that says what to do instead, and ends with status 1.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
std::string programName = "zornita";

std::string noDisplayLine()
{
    std::string line = programName + ": there is no display to open the game's window on";
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QByteArray display = qgetenv("DISPLAY");
    line += display.isEmpty() ? " (DISPLAY is not set"
                              : " (DISPLAY " + display.toStdString() + " cannot be reached";
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        line += ", QT_QPA_PLATFORM is " + platform.toStdString();
    line += "); start it from a desktop session, or set DISPLAY to a running X server";
#else
    line += "; start it from a desktop session";
#endif
    return line;
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", noDisplayLine().c_str());
        // At once: Qt's half-built application object is not to be destroyed, and the game has
        // nothing to save.
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.append(
        { type, context.file, context.line, context.function, context.category, text });
}

void passOnHeldMessages(QtMessageHandler handler)
{
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        const auto orNull = [](const QByteArray &text) {
            return text.isNull() ? nullptr : text.constData();
        };
        const QMessageLogContext context(
            orNull(message.file), message.line, orNull(message.function), orNull(message.category));
        handler(message.type, context, message.text);
    }
    heldMessages.clear();
}

// Read with Qt's own PNG reader alone: told a file name, Qt loads every image format plugin
// (and their libraries) to ask each whether it reads PNG before it uses its own reader.
QIcon pngIcon(const QString &fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

int main(int argc, char *argv[])
{
    // The game takes no command line: Qt sees only the program's own name, and on Windows the
    // font engine that the game needs.
    char fallbackName[] = "zornita";
#ifdef Q_OS_WIN
    // For a family that the system lacks (the form's "Tekton Pro Ext"), Qt 6.4's default GDI
    // engine takes the best style match among all installed families, whatever their metrics:
    // where that is a math font, a line is four times the font's size, the money box centres
    // it, and its figures fall outside the box. DirectWrite, Qt's default from 6.8, falls back
    // to the system's own substitute.
    char platformOption[] = "-platform";
    char platform[] = "windows:fontengine=directwrite";
    char *qtArgv[] = { argc > 0 && argv[0] ? argv[0] : fallbackName, platformOption, platform,
        nullptr };
#else
    char *qtArgv[] = { argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr };
#endif
    int qtArgc = static_cast<int>(std::size(qtArgv)) - 1;
    const std::string path = qtArgv[0];
    programName = path.substr(path.find_last_of("/\\") + 1);

    const QtMessageHandler passOn = qInstallMessageHandler(holdMessage);
    QApplication qtApplication(qtArgc, qtArgv);
    qInstallMessageHandler(passOn);
    passOnHeldMessages(passOn);

    // Declared outside the guarded sequence so the window outlives any report about it.
    std::unique_ptr<TForm1> mainForm;
    const int exitCode = Application::Run([&mainForm] {
        Application::Initialize();
        QApplication::setWindowIcon(pngIcon(QStringLiteral(":/icons/zornita.png")));
        QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zornita"));
        // A top-level Qt window owns its taskbar entry, with its own title and the icon.
        mainForm = std::make_unique<TForm1>();
        Form1 = mainForm.get();
        showAsLaunched(*Form1);
        QApplication::exec();
    });
    Form1 = nullptr;
    return exitCode;
}
