// Save As and Print as real dialogs.
#pragma once

#include <QStringList>
#include <QWidget>

#include "platform/backend.h"

namespace platform::qt {

// Save As: a QFileDialog in save mode with the request's filters, preset name, title, default
// extension and overwrite prompt. The process's directory is the same afterwards.
SaveDialogAnswer RunSaveDialog(const OPENFILENAME& request, QWidget* owner);

// The request's lpstrFilter pairs ("Text (*.txt)\0*.txt\0...\0\0") as Qt name filters.
QStringList NameFilters(LPCSTR filter);

// Print: the program's own print template (lpPrintTemplateName) filled with the system's
// printers, or the template-less default when the request names none.
PrintDialogAnswer RunPrintDialog(const PRINTDLG& request, QWidget* owner);

}  // namespace platform::qt
