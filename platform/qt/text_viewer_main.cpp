// tallimo-view: the product's own text viewer, which "notepad.exe FILE" starts when the desktop
// has no text viewer to start (no viewer setting, no $VISUAL, no xdg-open). It shows the file
// read-only in a fixed-pitch font, with Save As and Copy, and ends when its window is closed.
//
//   tallimo-view FILE
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdio>

#include "display_check.h"
#include "text_viewer_window.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: tallimo-view FILE\n", stderr);
        return 2;
    }
    using platform::qt::DisplayChoice;
    const DisplayChoice display = platform::qt::ChooseDisplay();
    if (display == DisplayChoice::None || display == DisplayChoice::Unreachable) {
        std::fputs("tallimo-view: no display to open the viewer on\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallimo-view"));
    auto* window = new platform::qt::TextViewerWindow;  // deletes itself when closed
    const QString path = QFile::decodeName(argv[1]);
    if (!window->Load(path)) {
        delete window;
        QMessageBox::warning(nullptr, QStringLiteral("Tallimo Viewer"),
                             QStringLiteral("The file %1 cannot be read.").arg(path));
        return 1;
    }
    window->show();
    return application.exec();
}
