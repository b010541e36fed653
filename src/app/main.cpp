#include "Unit1.h"
#include "application.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    // The game takes no command line: Qt sees only the program's own name.
    Q_UNUSED(argc)
    int qtArgc = 1;
    char fallbackName[] = "zornita";
    char *qtArgv[] = { argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr };
    QApplication qtApplication(qtArgc, qtArgv);

    std::unique_ptr<TForm1> mainForm;
    try {
        Application::Initialize();
        // A top-level Qt window owns its taskbar entry, with its own title and the icon.
        mainForm = std::make_unique<TForm1>();
        Form1 = mainForm.get();
        Form1->show();
        QApplication::exec();
    } catch (const rules::Exception &error) {
        Application::ShowException(error);
    } catch (...) {
        try {
            throw rules::Exception(std::string());
        } catch (const rules::Exception &error) {
            Application::ShowException(error);
        }
    }
    Form1 = nullptr;
    return 0;
}
