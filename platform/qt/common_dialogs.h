// Save As and Print as real dialogs.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/backend.h"

class QFileDialog;

namespace platform::qt {

// Save As: a QFileDialog in save mode with the request's filters, preset name, title, default
// extension and overwrite prompt. The process's directory is the same afterwards.
// A dialog driven by a scenario: `script` runs once the dialog is up and answers it through its
// buttons. The dialog is then drawn by Qt (never the desktop's own) and asks nothing further
// (no replace question, no file for Print to File): the scenario gave the whole answer.
using DialogScript = std::function<void(QDialog& dialog)>;

SaveDialogAnswer RunSaveDialog(const OPENFILENAME& request, QWidget* owner,
                               const DialogScript& script = {});

// Chooses `path` in a shown Save As dialog as a person does, key by key: types into its name box
// only the name where the dialog shows the file's directory already, else the whole path (typing
// one makes the dialog list every directory on the way), and presses Save. Returns what it typed.
QString ChooseByTyping(QFileDialog& dialog, const QString& path);

// The request's lpstrFilter pairs ("Text (*.txt)\0*.txt\0...\0\0") as Qt name filters.
QStringList NameFilters(LPCSTR filter);

// Print: the program's own print template (lpPrintTemplateName) filled with the system's
// printers, or the template-less default when the request names none.
// Scripted, a chosen answer comes without a printer: the scenario brings its own.
PrintDialogAnswer RunPrintDialog(const PRINTDLG& request, QWidget* owner,
                                 const DialogScript& script = {});

}  // namespace platform::qt
