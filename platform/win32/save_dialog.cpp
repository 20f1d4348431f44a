/*
 * Shows the system's Save As dialog for a program's narrow-character request and reports whether a
 * path was chosen, the dialog was cancelled or it failed. The request's strings are widened into
 * locals that live until the modal call returns. When the caller supplies a callback, a hook runs
 * it from inside the dialog's own message loop, once the dialog is set up.
 */
#include <vector>

#include "common_dialogs.h"
#include "dos/host_win32.h"
#include "platform/dos.h"

namespace platform::win32 {
namespace {

constexpr ::DWORD kFileBufferChars = 1024;

// The program's filter pairs ("Text\0*.txt\0...\0\0") in wide characters, the ending kept.
std::wstring WideFilter(LPCSTR filter) {
    // Each part is widened and given back its terminator, then one more null closes the list:
    // "Text\0*.txt\0\0" yields two terminated strings and a final null. A null filter stays empty,
    // which the caller turns into a null pointer.
    std::wstring wide;
    if (filter == nullptr) {
        return wide;
    }
    while (*filter != '\0') {
        std::string part = filter;
        wide += dos::Wide(part);
        wide += L'\0';
        filter += part.size() + 1;
    }
    wide += L'\0';
    return wide;
}

struct HookContext {
    const WhileOpen* whileOpen;
};

::UINT_PTR CALLBACK SaveHook(::HWND child, ::UINT message, ::WPARAM, ::LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* request = reinterpret_cast<::OPENFILENAMEW*>(lParam);
        ::SetWindowLongPtrW(child, GWLP_USERDATA, static_cast<::LONG_PTR>(request->lCustData));
        return 0;
    }
    if (message == WM_NOTIFY) {
        auto* notice = reinterpret_cast<::OFNOTIFYW*>(lParam);
        auto* context = reinterpret_cast<HookContext*>(::GetWindowLongPtrW(child, GWLP_USERDATA));
        // The hook's window is a child of the real dialog, so the callback gets the parent. The
        // context is null until WM_INITDIALOG has stored it.
        if (notice->hdr.code == CDN_INITDONE && context != nullptr && *context->whileOpen) {
            (*context->whileOpen)(::GetParent(child));
        }
    }
    return 0;
}

}  // namespace

SaveDialogAnswer RunSaveDialog(const OPENFILENAME& request, ::HWND owner,
                               const WhileOpen& whileOpen) {
    SaveDialogAnswer answer;
    std::vector<wchar_t> file(kFileBufferChars, L'\0');
    if (request.lpstrFile != nullptr) {
        // Copies at most 1023 characters, so the last element stays zero and terminates the name.
        dos::Wide(request.lpstrFile).copy(file.data(), kFileBufferChars - 1);
    }
    const std::wstring filter = WideFilter(request.lpstrFilter);
    std::wstring initialDirectory;
    if (request.lpstrInitialDir != nullptr) {
        if (std::optional<std::string> host = ToHostPath(request.lpstrInitialDir)) {
            initialDirectory = dos::Wide(*host);
        }
    }
    const std::wstring title = request.lpstrTitle ? dos::Wide(request.lpstrTitle) : L"";
    const std::wstring extension = request.lpstrDefExt ? dos::Wide(request.lpstrDefExt) : L"";

    HookContext context{&whileOpen};
    ::OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = request.nFilterIndex;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kFileBufferChars;
    dialog.lpstrInitialDir = initialDirectory.empty() ? nullptr : initialDirectory.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // The program's own choices; the layer checks the buffer and the name itself, and the
    // program's current directory is the layer's to keep.
    constexpr DWORD kPassed =
        OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    dialog.Flags = (request.Flags & kPassed) | OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (whileOpen) {
        // A hooked Explorer-style dialog cannot be resized unless OFN_ENABLESIZING is set.
        dialog.Flags |= OFN_ENABLEHOOK | OFN_ENABLESIZING;
        dialog.lpfnHook = SaveHook;
        dialog.lCustData = reinterpret_cast<::LPARAM>(&context);
    }
    if (::GetSaveFileNameW(&dialog)) {
        answer.kind = SaveDialogAnswer::Chosen;
        answer.linuxPath = dos::Narrow(file.data());
        return answer;
    }
    // The call returns FALSE for a cancel as well as an error; only a nonzero extended error tells
    // them apart.
    const ::DWORD error = ::CommDlgExtendedError();
    if (error == 0) {
        answer.kind = SaveDialogAnswer::Cancelled;
    } else {
        answer.kind = SaveDialogAnswer::Failed;
        answer.extendedError = static_cast<DWORD>(error);
    }
    return answer;
}

}  // namespace platform::win32
