#include "win32_backend.h"

#include <cstdio>
#include <cstring>

#include "clipboard_keeper.h"
#include "common_dialogs.h"
#include "desktop/desktop_exec.h"
#include "dialog_font.h"
#include "dos/host_win32.h"
#include "platform/dos.h"
#include "scenario_driver.h"
#include "win32_factory.h"

namespace platform {
namespace {

constexpr ::DWORD kHandOverWaitMs = 5000;  // the keeper does little before it takes over

// Wine's own entry point in its ntdll; the system's has none.
bool UnderWine() {
    ::HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Whether a window can be shown at all: a desktop to create windows on.
bool DesktopThere(const char* programName) {
    ::HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    if (probe == nullptr) {
        std::fprintf(stderr,
                     "%s: no desktop to open windows on: run it on a desktop, or run a scenario "
                     "with TALLIMO_SCRIPT\n",
                     programName);
        return false;
    }
    ::DestroyWindow(probe);
    return true;
}

}  // namespace

std::unique_ptr<Backend> CreateWin32Backend(const char* programName) {
    if (!DesktopThere(programName)) {
        return nullptr;
    }
    return std::make_unique<win32::Win32Backend>(true);
}

std::unique_ptr<scenario::Driver> CreateWin32Driver(const char* programName) {
    if (!DesktopThere(programName)) {
        return nullptr;
    }
    return std::make_unique<win32::ScenarioDriver>();
}

namespace win32 {

Win32Backend::Win32Backend(bool handsClipboardOn)
    : start_(::GetTickCount64()),
      windows_([this] { InputPosted(); }),
      handsClipboardOn_(handsClipboardOn) {
    // A message-only window (its parent is HWND_MESSAGE).
    ::HWND messageOnly = reinterpret_cast<::HWND>(static_cast<::LONG_PTR>(-3));
    clipboardOwner_ = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, messageOnly, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
}

Win32Backend::~Win32Backend() {
    HandClipboardOn();
    if (clipboardOwner_ != nullptr) {
        ::DestroyWindow(clipboardOwner_);
    }
}

DWORD Win32Backend::NowMs() {
    return static_cast<DWORD>(::GetTickCount64() - start_);
}

DosDate Win32Backend::Today() {
    ::SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return DosDate{now.wYear, now.wMonth, now.wDay, now.wDayOfWeek};
}

DosTime Win32Backend::TimeOfDay() {
    ::SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return DosTime{now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10};
}

void Win32Backend::Pump() {
    ::MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (help_.PreTranslate(message) || windows_.PreTranslate(message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

bool Win32Backend::TakePendingInput() {
    Pump();
    // The queue is empty: core has handled all input so far, and its focus may follow the
    // system's.
    if (windows_.SyncFocus()) {
        inputPosted_ = true;
    }
    const bool posted = inputPosted_;
    inputPosted_ = false;
    return posted;
}

void Win32Backend::RunUntil(std::optional<DWORD> deadlineMs) {
    for (;;) {
        if (TakePendingInput()) {
            return;
        }
        ::DWORD timeout = INFINITE;
        if (deadlineMs) {
            const DWORD now = NowMs();
            if (*deadlineMs <= now) {
                return;
            }
            timeout = *deadlineMs - now;
        }
        ::MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

bool Win32Backend::WaitForInput(std::optional<DWORD> deadlineMs) {
    // What the system has already received comes first: it may post input.
    if (TakePendingInput()) {
        return true;
    }
    if (deadlineMs && *deadlineMs <= NowMs()) {
        return true;
    }
    if (!deadlineMs && !windows_.AnyShown()) {
        return false;  // nothing on screen a person could act on, and nothing due
    }
    RunUntil(deadlineMs);
    return true;
}

void Win32Backend::MessageBoxOpened(HWND box, const MessageBoxInfo& info) {
    windows_.FitMessageBox(box);
    ::MessageBeep(info.type & MB_ICONMASK);
}

SaveDialogAnswer Win32Backend::AskSaveFileName(const OPENFILENAME& request) {
    NativeWindows::SystemDialog open(windows_);
    return RunSaveDialog(request, windows_.TopLevelNativeOf(request.hwndOwner));
}

PrintDialogAnswer Win32Backend::AskPrinter(const PRINTDLG& request) {
    NativeWindows::SystemDialog open(windows_);
    return RunPrintDialog(request, windows_.TopLevelNativeOf(request.hwndOwner));
}

void Win32Backend::ClipboardSet(UINT format, const std::string& bytes, DWORD) {
    if (format != CF_TEXT) {
        return;
    }
    // As Unicode text: the system gives it to programs that ask for the ANSI form too. The
    // block belongs to the system once set, so the text outlives the program.
    const std::wstring text = dos::Wide(bytes);
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    ::HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr) {
        return;
    }
    void* data = ::GlobalLock(block);
    std::memcpy(data, text.c_str(), size);
    ::GlobalUnlock(block);
    if (!::OpenClipboard(clipboardOwner_)) {
        ::GlobalFree(block);
        return;
    }
    ::EmptyClipboard();
    if (::SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
        ::GlobalFree(block);
    }
    ::CloseClipboard();
}

// On Windows the clipboard keeps what a program set after the program has ended. Under Wine it
// does only while a program with a window runs (see clipboard_keeper.h), so there a copy of this
// program in the keeper's role takes the text over before we end.
void Win32Backend::HandClipboardOn() {
    if (!handsClipboardOn_ || clipboardOwner_ == nullptr ||
        ::GetClipboardOwner() != clipboardOwner_ || !UnderWine()) {
        return;
    }
    if (!StartClipboardKeeper()) {
        return;
    }
    const ::ULONGLONG deadline = ::GetTickCount64() + kHandOverWaitMs;
    while (::GetClipboardOwner() == clipboardOwner_ && ::GetTickCount64() < deadline) {
        // Messages the system sends the owner meanwhile (WM_DESTROYCLIPBOARD) are handled here.
        ::MSG message;
        ::PeekMessageW(&message, clipboardOwner_, 0, 0, PM_NOREMOVE);
        ::Sleep(10);
    }
}

UINT Win32Backend::Exec(const std::string& commandLine, const std::string& dosDirectory) {
    desktop::ExecOptions options;
    // While Notepad reads its file the windows keep painting.
    options.whileWaiting = [this] { Pump(); };
    return desktop::RunCommandLine(commandLine, dosDirectory, options);
}

BOOL Win32Backend::Help(const std::string& file, UINT command, DWORD data) {
    if (command == HELP_QUIT) {
        help_.Close();
        return TRUE;
    }
    std::optional<std::string> path = ToHostPath(file.c_str());
    if (!path) {
        return FALSE;
    }
    const std::optional<std::string> html = ReadHelpFile(*path);
    return html && help_.Show(*path, *html, desktop::HelpAnchor(command, data)) ? TRUE : FALSE;
}

POINT Win32Backend::DialogBaseUnits(const std::string& fontName, int pointSize) {
    ::HFONT font = CreateDialogFont(fontName, pointSize);
    POINT units = BaseUnitsOf(font);
    ::DeleteObject(font);
    return units;
}

POINT Win32Backend::ScreenSize() {
    return {static_cast<LONG>(::GetSystemMetrics(SM_CXSCREEN)),
            static_cast<LONG>(::GetSystemMetrics(SM_CYSCREEN))};
}

}  // namespace win32
}  // namespace platform
