#include "Unit1.h"
#include "application.h"
#include "launchshow.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    // The game takes no command line: Qt sees only the program's own name.
    char fallbackName[] = "zornita";
    int qtArgc = 1;
    char *qtArgv[] = { argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr };
    QApplication qtApplication(qtArgc, qtArgv);

    // Declared outside the guarded sequence so the window outlives any report about it.
    std::unique_ptr<TForm1> mainForm;
    const int exitCode = Application::Run([&mainForm] {
        Application::Initialize();
        // A top-level Qt window owns its taskbar entry, with its own title and the icon.
        mainForm = std::make_unique<TForm1>();
        Form1 = mainForm.get();
        showAsLaunched(*Form1);
        QApplication::exec();
    });
    Form1 = nullptr;
    return exitCode;
}
