// Save As and Print, answered by the backend, with the extended error the program asks for
// afterwards.
#include <algorithm>
#include <cstring>

#include "core.h"
#include "dos_bridge.h"

namespace platform {
namespace core {
namespace {

BOOL Fail(DWORD error) {
    State().commDlgError = error;
    return FALSE;
}

// A name without an extension gets the default one, as the dialog adds it. It is added to the
// name as the person gave it, before links are resolved: the file saved is then the one named,
// not one beside a link's target.
std::string WithDefaultExtension(std::string path, LPCSTR defaultExtension) {
    if (defaultExtension == nullptr || defaultExtension[0] == '\0') {
        return path;
    }
    std::size_t nameStart = path.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    if (path.find('.', nameStart) == std::string::npos && nameStart < path.size()) {
        path += '.';
        path += std::string(defaultExtension).substr(0, 3);
    }
    return path;
}

// The printer's device-data blocks, as the dialog hands them back: a device mode of the
// 16-bit size with the device name, and the names block (driver, device, port).
constexpr DWORD kDevModeSize = 68;
constexpr char kDriver[] = "TALLIMO";
constexpr char kDevice[] = "Tallimo Printer";
constexpr char kPort[] = "LPT1:";

HGLOBAL MakeDevMode() {
    HGLOBAL block = AllocateBlock(GMEM_MOVEABLE, kDevModeSize);
    if (GlobalBlock* found = FindBlock(block)) {
        std::memcpy(found->bytes.get(), kDevice, sizeof kDevice);
    }
    return block;
}

HGLOBAL MakeDevNames() {
    constexpr WORD driver = 8;
    constexpr WORD device = driver + sizeof kDriver;
    constexpr WORD port = device + sizeof kDevice;
    constexpr DWORD size = port + sizeof kPort;
    HGLOBAL block = AllocateBlock(GMEM_MOVEABLE, size);
    if (GlobalBlock* found = FindBlock(block)) {
        unsigned char* bytes = found->bytes.get();
        const WORD header[4] = {driver, device, port, 1};  // wDefault: the default printer
        for (int i = 0; i < 4; ++i) {
            bytes[2 * i] = LOBYTE(header[i]);
            bytes[2 * i + 1] = HIBYTE(header[i]);
        }
        std::memcpy(bytes + driver, kDriver, sizeof kDriver);
        std::memcpy(bytes + device, kDevice, sizeof kDevice);
        std::memcpy(bytes + port, kPort, sizeof kPort);
    }
    return block;
}

}  // namespace
}  // namespace core

BOOL GetSaveFileName(OPENFILENAME* request) {
    using namespace core;
    State().commDlgError = 0;
    if (ShouldFail("savedialog")) {
        return Fail(CDERR_DIALOGFAILURE);
    }
    if (request == nullptr || request->lpstrFile == nullptr || request->nMaxFile == 0) {
        return Fail(CDERR_INITIALIZATION);
    }
    SaveDialogAnswer answer = TheBackend().AskSaveFileName(*request);
    if (answer.kind == SaveDialogAnswer::Cancelled) {
        return Fail(0);
    }
    if (answer.kind == SaveDialogAnswer::Failed) {
        return Fail(answer.extendedError);
    }
    std::optional<std::string> dos =
        DosPathOf(WithDefaultExtension(answer.linuxPath, request->lpstrDefExt));
    if (!dos) {
        return Fail(FNERR_INVALIDFILENAME);
    }
    const std::string& path = *dos;
    if (path.size() + 1 > request->nMaxFile) {
        // The buffer's first word tells the size it would need.
        if (request->nMaxFile >= 2) {
            WORD needed = static_cast<WORD>(std::min<std::size_t>(path.size() + 1, 0xFFFF));
            request->lpstrFile[0] = static_cast<char>(LOBYTE(needed));
            request->lpstrFile[1] = static_cast<char>(HIBYTE(needed));
        }
        return Fail(FNERR_BUFFERTOOSMALL);
    }
    std::size_t nameStart = path.find_last_of("\\:");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::string title = path.substr(nameStart);
    if (request->lpstrFileTitle != nullptr && request->nMaxFileTitle > 0) {
        if (title.size() + 1 > request->nMaxFileTitle) {
            return Fail(FNERR_BUFFERTOOSMALL);
        }
        std::memcpy(request->lpstrFileTitle, title.c_str(), title.size() + 1);
    }
    std::memcpy(request->lpstrFile, path.c_str(), path.size() + 1);
    request->nFileOffset = static_cast<WORD>(nameStart);
    std::size_t dot = path.find('.', nameStart);
    request->nFileExtension = static_cast<WORD>(dot == std::string::npos ? path.size() : dot + 1);
    return TRUE;
}

const DialogTemplate* PrintTemplateOf(const PRINTDLG& request, PrintDialogAnswer* failed) {
    if (!(request.Flags & PD_ENABLEPRINTTEMPLATE)) {
        return nullptr;
    }
    if (request.lpPrintTemplateName == nullptr) {
        *failed = PrintDialogAnswer{PrintDialogAnswer::Failed, 1, nullptr, CDERR_NOTEMPLATE};
        return nullptr;
    }
    const DialogTemplate* dialogTemplate = FindDialogTemplate(request.lpPrintTemplateName);
    if (dialogTemplate == nullptr) {
        *failed = PrintDialogAnswer{PrintDialogAnswer::Failed, 1, nullptr, CDERR_LOADRESFAILURE};
    }
    return dialogTemplate;
}

BOOL PrintDlg(PRINTDLG* request) {
    using namespace core;
    State().commDlgError = 0;
    if (ShouldFail("printdialog")) {
        return Fail(CDERR_DIALOGFAILURE);
    }
    if (request == nullptr) {
        return Fail(CDERR_INITIALIZATION);
    }
    PrintDialogAnswer answer = TheBackend().AskPrinter(*request);
    if (answer.kind == PrintDialogAnswer::Cancelled) {
        return Fail(0);
    }
    if (answer.kind == PrintDialogAnswer::Failed || !answer.printer) {
        return Fail(answer.kind == PrintDialogAnswer::Failed ? answer.extendedError
                                                             : PDERR_NODEFAULTPRN);
    }
    HDC dc;
    if (request->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        dc = AddPrinterDc(std::move(answer.printer));
        if (!dc) {
            return Fail(CDERR_MEMALLOCFAILURE);
        }
    }
    // Blocks the program passed in are kept; missing ones are made. The program may free them.
    if (!FindBlock(request->hDevMode)) {
        request->hDevMode = MakeDevMode();
    }
    if (!FindBlock(request->hDevNames)) {
        request->hDevNames = MakeDevNames();
    }
    request->hDC = dc;
    request->nCopies = static_cast<WORD>(std::clamp(answer.copies, 1, 0xFFFF));
    return TRUE;
}

DWORD CommDlgExtendedError() {
    return core::State().commDlgError;
}

}  // namespace platform
