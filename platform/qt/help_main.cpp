// tallimo-help: the help engine as a program of its own, as the program group's help item and
// the menu start it ("winhelp.exe tallo.hlp" on the original desktop). It shows the product's
// help file in the help window and ends when that window is closed.
//
//   tallimo-help [FILE]     FILE defaults to tallo.hlp in the current directory
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <string>

#include "display_check.h"
#include "help_window.h"

namespace {

const char Usage[] =
    "Usage: tallimo-help [FILE]\n"
    "Shows Tallimo's help (FILE, by default tallo.hlp in the current directory) in the help\n"
    "window and ends when the window is closed.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the window was closed; 1 when there is no display or the file cannot\n"
    "be read; 2 when the command line was refused.\n";

}  // namespace

int main(int argc, char** argv) {
    std::string file = "tallo.hlp";
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tallimo-help (Tallimo) %s\n", TALLIMO_VERSION);
            return 0;
        }
        file = argv[i];
        ++files;
    }
    if (files > 1) {
        std::fputs("tallimo-help: one help file at most (see tallimo-help --help)\n", stderr);
        return 2;
    }
    using platform::qt::DisplayChoice;
    const DisplayChoice display = platform::qt::ChooseDisplay();
    if (display == DisplayChoice::None || display == DisplayChoice::Unreachable) {
        std::fputs(
            "tallimo-help: no display to open the help window on (set DISPLAY or "
            "WAYLAND_DISPLAY)\n",
            stderr);
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallimo-help"));
    QApplication::setDesktopFileName(QStringLiteral("tallimo-help"));
    platform::qt::HelpWindow window;
    const QString path = QFileInfo(QFile::decodeName(file.c_str())).absoluteFilePath();
    if (!window.ShowFile(path, QString())) {
        // Started from a menu, standard error is seen by no one.
        QMessageBox::warning(nullptr, QStringLiteral("Tallimo Help"),
                             QStringLiteral("The help file %1 cannot be read.").arg(path));
        return 1;
    }
    return application.exec();
}
