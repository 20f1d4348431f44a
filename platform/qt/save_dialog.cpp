#include <unistd.h>

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "common_dialogs.h"
#include "control_widgets.h"
#include "file_dialog_look.h"
#include "platform/dos.h"
#include "qt_text.h"
#include "real_input.h"

namespace platform::qt {
namespace {

// "*.*" is every file on the original platform; on Linux that is "*".
QString LinuxPattern(const QString& dosPattern) {
    QStringList patterns;
    for (QString p : dosPattern.split(u';', Qt::SkipEmptyParts)) {
        p = p.trimmed();
        patterns << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
    }
    return patterns.join(u' ');
}

QString LinuxDirectory(LPCSTR dosDirectory) {
    if (dosDirectory != nullptr && *dosDirectory != '\0') {
        if (auto path = ToHostPath(dosDirectory)) {
            return QString::fromStdString(*path);
        }
    }
    return QDir::currentPath();
}

// The preset name as a Linux path: a bare name goes into the initial directory.
QString PresetPath(const OPENFILENAME& request) {
    QString directory = LinuxDirectory(request.lpstrInitialDir);
    if (request.lpstrFile == nullptr || request.lpstrFile[0] == '\0') {
        return directory;
    }
    std::string preset(request.lpstrFile,
                       strnlen(request.lpstrFile, request.nMaxFile ? request.nMaxFile : 260));
    if (preset.find_first_of("\\/:") != std::string::npos) {
        if (auto path = ToHostPath(preset.c_str())) {
            return QString::fromStdString(*path);
        }
    }
    return directory + u'/' + FromWindows1252(preset);
}

}  // namespace

QStringList NameFilters(LPCSTR filter) {
    QStringList filters;
    if (filter == nullptr) {
        return filters;
    }
    const char* p = filter;
    while (*p != '\0') {
        QString description = FromWindows1252(p);
        p += std::strlen(p) + 1;
        if (*p == '\0') {
            break;  // a description without its pattern ends the list
        }
        QString pattern = LinuxPattern(FromWindows1252(p));
        p += std::strlen(p) + 1;
        // A description that already names its patterns in parentheses is kept as it is, as
        // Qt reads the patterns from the last parentheses.
        static const QRegularExpression ownPatterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
        auto match = ownPatterns.match(description);
        QString named = match.captured(1);
        named.replace(u';', u' ');
        if (match.hasMatch() && named.simplified().compare(pattern, Qt::CaseInsensitive) == 0) {
            filters << description;
        } else {
            filters << QStringLiteral("%1 (%2)").arg(description, pattern);
        }
    }
    return filters;
}

QString ChooseByTyping(QFileDialog& dialog, const QString& path) {
    const QFileInfo file(path);
    const QString name = file.fileName();
    // A leading "~" would be read as a home directory, "." and ".." as directories.
    const bool plain = !name.isEmpty() && name != u"." && name != u".." && !name.startsWith(u'~');
    const QString typed =
        plain && file.absolutePath() == dialog.directory().absolutePath() ? name : path;
    if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        edit->selectAll();
        TypeText(edit, typed);
        // Typing a path selects every directory on the way in the list, and the list's
        // selection is chosen before the typed name (only the focused box would clear it, and
        // the dialog is not the active window yet).
        if (auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"))) {
            list->clearSelection();
        }
    }
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        if (QPushButton* save = buttons->button(QDialogButtonBox::Save)) {
            ClickButton(save);
        }
    }
    return typed;
}

SaveDialogAnswer RunSaveDialog(const OPENFILENAME& request, QWidget* owner,
                               const DialogScript& script) {
    char startDirectory[4096];
    bool haveStart = getcwd(startDirectory, sizeof startDirectory) != nullptr;

    QFileDialog dialog;
    SetOwner(&dialog, owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(request.lpstrTitle ? FromWindows1252(request.lpstrTitle)
                                             : QStringLiteral("Save As"));
    QStringList filters = NameFilters(request.lpstrFilter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        int index = request.nFilterIndex > 0 ? static_cast<int>(request.nFilterIndex) - 1 : 0;
        if (index < filters.size()) {
            dialog.selectNameFilter(filters[index]);
        }
    }
    if (request.lpstrDefExt != nullptr && request.lpstrDefExt[0] != '\0') {
        dialog.setDefaultSuffix(FromWindows1252(request.lpstrDefExt));
    }
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     (request.Flags & OFN_OVERWRITEPROMPT) == 0 || script);
    // A drawn dialog where there is no desktop to ask, and for scenarios to drive.
    DressFileDialog(dialog, static_cast<bool>(script));
    if (script) {
        QTimer::singleShot(0, &dialog, [&dialog, &script] { script(dialog); });
    }
    QString preset = PresetPath(request);
    QFileInfo presetInfo(preset);
    if (presetInfo.isDir()) {
        dialog.setDirectory(preset);
    } else {
        dialog.setDirectory(presetInfo.absolutePath());
        dialog.selectFile(presetInfo.fileName());
    }

    SaveDialogAnswer answer;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        answer.kind = SaveDialogAnswer::Chosen;
        answer.linuxPath = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    } else {
        answer.kind = SaveDialogAnswer::Cancelled;
    }
    if (haveStart) {
        // Whatever the dialog did, the program's current directory stays where it was.
        if (chdir(startDirectory) != 0) {
            answer = SaveDialogAnswer{SaveDialogAnswer::Failed, {}, CDERR_DIALOGFAILURE};
        }
    }
    return answer;
}

}  // namespace platform::qt
