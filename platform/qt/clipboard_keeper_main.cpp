// tallimo-clipboard: keeps serving a report placed on the clipboard after the program that put
// it there has ended, on an X11 desktop without a clipboard manager (with one, the manager takes
// the text and this program ends). The program hands the text over in a private file, which is
// removed as soon as it is read; this program ends when another program takes the clipboard.
//
//   tallimo-clipboard FILE
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: tallimo-clipboard FILE\n", stderr);
        return 2;
    }
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    file.remove();

    QGuiApplication application(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::changed, &application,
                     [clipboard](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) {
                             QCoreApplication::quit();
                         }
                     });
    clipboard->setText(text, QClipboard::Clipboard);
    // A desktop where the clipboard cannot be taken (no X server to hold it) has no use for us.
    if (!clipboard->ownsClipboard()) {
        return 1;
    }
    return application.exec();
}
