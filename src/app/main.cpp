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

// What Qt says while it builds the application object, and connects to the display, is held
// back until it is built. Where that fails, Qt would print its messages and a fatal error and then
// abort with a core dump; the game prints them, then one line of its own that says what it could
// not do, and ends with status 1.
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
QtMessageHandler passOn = nullptr;
std::string programName = "zornita";

// True whatever made Qt give up: the reason is in Qt's messages above it. The environment that
// decides where the window goes is named, since that is what a user can change.
std::string cannotOpenLine()
{
    std::string line = programName
        + ": could not open the window: Qt could not start, for the reason it gives above";
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    std::string settings;
    const auto name = [&settings](const char *variable, bool always) {
        const QByteArray value = qgetenv(variable);
        if (value.isEmpty() && !always)
            return;
        settings += settings.empty() ? " (" : ", ";
        settings += variable;
        settings += value.isEmpty() ? std::string(" is not set") : " is " + value.toStdString();
    };
    name("DISPLAY", true);
    name("WAYLAND_DISPLAY", false);
    name("QT_QPA_PLATFORM", false);
    line += settings + ")";
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        line += "; start it from a desktop session, or set DISPLAY to a running X server";
#endif
    return line;
}

void passOnHeldMessage(const HeldMessage &message)
{
    const auto orNull = [](const QByteArray &text) {
        return text.isNull() ? nullptr : text.constData();
    };
    const QMessageLogContext context(
        orNull(message.file), message.line, orNull(message.function), orNull(message.category));
    passOn(message.type, context, message.text);
}

void passOnHeldMessages()
{
    for (const HeldMessage &message : std::as_const(heldMessages))
        passOnHeldMessage(message);
    heldMessages.clear();
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // Qt's handler only prints; the abort would come after it returns.
        passOnHeldMessages();
        passOn(type, context, text);
        std::fprintf(stderr, "%s\n", cannotOpenLine().c_str());
        // At once: Qt's half-built application object is not to be destroyed, and the game has
        // nothing to save.
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.append(
        { type, context.file, context.line, context.function, context.category, text });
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

    passOn = qInstallMessageHandler(holdMessage);
    QApplication qtApplication(qtArgc, qtArgv);
    qInstallMessageHandler(passOn);
    passOnHeldMessages();

    // Declared outside the guarded sequence so the window outlives any report about it.
    std::unique_ptr<TForm1> Form1;
    return Application::Run([&Form1] {
        Application::Initialize();
        QApplication::setWindowIcon(pngIcon(QStringLiteral(":/icons/zornita.png")));
        QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zornita"));
        // A top-level Qt window owns its taskbar entry, with its own title and the icon.
        Form1 = std::make_unique<TForm1>();
        showAsLaunched(*Form1);
        QApplication::exec();
    });
}
