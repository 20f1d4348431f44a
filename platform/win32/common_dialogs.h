// The system's Save As and Print dialogs for the programs' requests.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "native_api.h"
#include "platform/backend.h"

namespace platform::win32 {

// Runs the dialog for the request, owned by `owner`. `whileOpen`, when given, is called once the
// dialog is shown, with its window (a scripted run answers it then).
using WhileOpen = std::function<void(::HWND dialog)>;
SaveDialogAnswer RunSaveDialog(const OPENFILENAME& request, ::HWND owner,
                               const WhileOpen& whileOpen = {});
PrintDialogAnswer RunPrintDialog(const PRINTDLG& request, ::HWND owner,
                                 const WhileOpen& whileOpen = {});

// The program's dialog template in the system's in-memory form (DLGTEMPLATE and its items), for
// a common dialog that shows it.
std::vector<::WORD> MemoryTemplate(const DialogTemplate& dialog);

// A printer device context as the layer's printer; it owns and deletes the context.
std::unique_ptr<PrinterDevice> MakeGdiPrinter(::HDC printer);

}  // namespace platform::win32
