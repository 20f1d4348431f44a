/*
 * Shows the system's print dialog for a core request and turns the outcome into a
 * PrintDialogAnswer. RunPrintDialog fills a PRINTDLGW, adding a template block and a hook when
 * they are needed, and the hook reaches the caller's callback through lCustData. The template and
 * the memory the dialog hands back are released before the answer is built, while the device
 * context is either deleted or passed to MakeGdiPrinter.
 */
#include <cstring>

#include "common_dialogs.h"

namespace platform::win32 {
namespace {

::UINT_PTR CALLBACK PrintHook(::HWND dialog, ::UINT message, ::WPARAM, ::LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* request = reinterpret_cast<::PRINTDLGW*>(lParam);
        // For this message lParam is the PRINTDLGW itself, so lCustData leads back to
        // RunPrintDialog's whileOpen, which outlives the modal call.
        auto* whileOpen = reinterpret_cast<const WhileOpen*>(request->lCustData);
        if (whileOpen != nullptr && *whileOpen) {
            (*whileOpen)(dialog);
        }
        return TRUE;
    }
    return 0;
}

// A fixed block holding the template: its handle is its address, as for a loaded resource,
// which is how some systems' dialogs read it.
::HGLOBAL TemplateBlock(const std::vector<::WORD>& words) {
    const std::size_t size = words.size() * sizeof(::WORD);
    ::HGLOBAL block = ::GlobalAlloc(GMEM_FIXED, size);
    if (block != nullptr) {
        std::memcpy(reinterpret_cast<void*>(block), words.data(), size);
    }
    return block;
}

}  // namespace

PrintDialogAnswer RunPrintDialog(const PRINTDLG& request, ::HWND owner,
                                 const WhileOpen& whileOpen) {
    PrintDialogAnswer answer;
    // Null without a Failed answer means that the system's own template is used.
    const DialogTemplate* dialogTemplate = PrintTemplateOf(request, &answer);
    if (answer.kind == PrintDialogAnswer::Failed) {
        return answer;
    }
    ::PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The program prints its copies itself, so the dialog only counts them.
    dialog.Flags = PD_RETURNDC | (request.Flags & (PD_NOPAGENUMS | PD_NOSELECTION | PD_COLLATE));
    // Zero or a negative count becomes 1, so a request for -1 copies opens showing 1.
    dialog.nCopies = static_cast<::WORD>(request.nCopies > 0 ? request.nCopies : 1);
    dialog.nMinPage = 1;
    dialog.nMaxPage = 0xFFFF;
    ::HGLOBAL templateBlock = nullptr;
    if (dialogTemplate != nullptr) {
        templateBlock = TemplateBlock(MemoryTemplate(*dialogTemplate));
        dialog.Flags |= PD_ENABLEPRINTTEMPLATEHANDLE;
        dialog.hPrintTemplate = templateBlock;
    }
    if (whileOpen) {
        dialog.Flags |= PD_ENABLEPRINTHOOK;
        dialog.lpfnPrintHook = PrintHook;
        dialog.lCustData = reinterpret_cast<::LPARAM>(&whileOpen);
    }
    const bool chosen = ::PrintDlgW(&dialog) != FALSE;
    // Read at once, before other calls; zero after a FALSE return means the person cancelled,
    // which is no failure.
    const ::DWORD error = chosen ? 0 : ::CommDlgExtendedError();
    if (templateBlock != nullptr) {
        ::GlobalFree(templateBlock);
    }
    // PrintDlgW allocated both blocks, and freeing them is left to the caller, even after a
    // cancel.
    if (dialog.hDevMode != nullptr) {
        ::GlobalFree(dialog.hDevMode);
    }
    if (dialog.hDevNames != nullptr) {
        ::GlobalFree(dialog.hDevNames);
    }
    if (!chosen) {
        if (error != 0) {
            answer.kind = PrintDialogAnswer::Failed;
            answer.extendedError = static_cast<DWORD>(error);
        }
        return answer;
    }
    answer.kind = PrintDialogAnswer::Chosen;
    answer.copies = dialog.nCopies > 0 ? dialog.nCopies : 1;
    if (whileOpen) {
        // A scripted run prints to the session's own printer.
        ::DeleteDC(dialog.hDC);
    } else {
        answer.printer = MakeGdiPrinter(dialog.hDC);
    }
    return answer;
}

}  // namespace platform::win32
