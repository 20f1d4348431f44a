/*
 * Passes the clipboard's text to a separate keeper process through a file, then waits for
 * clipboard ownership to move. The platform, ownership and keeper checks come first, so no file is
 * written when one of them fails. Loss of ownership is the only success signal: a started keeper
 * alone does not count, and running out of time gives false.
 */
#include "clipboard_handoff.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include "desktop/desktop_exec.h"
#include "desktop/xdg_paths.h"

namespace platform::qt {
namespace {

constexpr int kHandOffWaitMs =
    5000;  // the keeper starts a toolkit of its own: on a busy machine that takes a while

// The text goes in a file only we can read; the keeper removes it once it has read it.
QString WriteHandOffFile(const QString& text) {
    const std::string directory = desktop::PrivateRuntimeDirectory(true);
    if (directory.empty()) {
        return {};
    }
    for (int serial = 0; serial < 100; ++serial) {
        QFile file(
            QString::fromStdString(directory) +
            QStringLiteral("/clipboard-%1-%2").arg(QCoreApplication::applicationPid()).arg(serial));
        // NewOnly fails when the name exists, so a file left under the same process id is not
        // overwritten; the next serial is tried.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            continue;
        }
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QByteArray bytes = text.toUtf8();
        bool written = file.write(bytes) == bytes.size();
        file.close();
        // close() flushes buffered bytes, so a full disk may show only in error() here.
        if (!written || file.error() != QFileDevice::NoError) {
            file.remove();
            return {};
        }
        return file.fileName();
    }
    return {};
}

}  // namespace

QString ClipboardKeeperPath() {
    return QString::fromStdString(desktop::OurHelperPath({}, "tallimo-clipboard"));
}

bool HandClipboardOn(const QString& keeper) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard() || !QFileInfo(keeper).isExecutable()) {
        return false;
    }
    const QString file = WriteHandOffFile(clipboard->text(QClipboard::Clipboard));
    if (file.isEmpty()) {
        return false;
    }
    if (!QProcess::startDetached(keeper, {file})) {
        QFile::remove(file);
        return false;
    }
    QDeadlineTimer deadline(kHandOffWaitMs);
    // Loss of ownership arrives as an event, so without processEvents the loop would run to the
    // deadline.
    while (clipboard->ownsClipboard() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return !clipboard->ownsClipboard();
}

}  // namespace platform::qt
