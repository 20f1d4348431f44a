#include "help_window.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QUrl>

#include "control_widgets.h"

namespace platform::qt {

HelpWindow::HelpWindow() : QTextBrowser(nullptr) {
    setWindowFlags(Qt::Window);
    setOpenExternalLinks(true);
    resize(560, 480);
}

bool HelpWindow::ShowFile(const QString& linuxPath, const QString& anchor) {
    QFileInfo info(linuxPath);
    if (!info.isFile() || !info.isReadable()) {
        return false;
    }
    QString absolute = info.absoluteFilePath();
    if (absolute != file_) {
        // The file's name ends in .hlp, so its type is given rather than guessed.
        setSource(QUrl::fromLocalFile(absolute), QTextDocument::HtmlResource);
        file_ = absolute;
        setWindowTitle(QStringLiteral("%1 - Help").arg(info.fileName()));
    }
    show();
    BringToFront(this);
    if (anchor.isEmpty()) {
        verticalScrollBar()->setValue(0);
    } else {
        scrollToAnchor(anchor);
    }
    return true;
}

}  // namespace platform::qt
