// The Win32 backend: core's windows as native windows and controls, native message boxes, the
// system's clipboard, Save As and Print dialogs, printers through GDI, Notepad as the viewer
// and a help window of its own.
#pragma once

#include <optional>

#include "help_window.h"
#include "native_api.h"
#include "native_windows.h"
#include "platform/backend.h"

namespace platform::win32 {

class Win32Backend : public Backend {
  public:
    // `handsClipboardOn`: a person's run, whose copied text outlives the program (see
    // HandClipboardOn). A scripted run leaves no keeper behind: its transcript holds the text.
    explicit Win32Backend(bool handsClipboardOn = false);
    ~Win32Backend() override;

    DWORD NowMs() override;
    DosDate Today() override;
    DosTime TimeOfDay() override;
    bool WaitForInput(std::optional<DWORD> deadlineMs) override;

    void WindowCreated(HWND hwnd) override { windows_.Created(hwnd); }
    void WindowDestroyed(HWND hwnd) override { windows_.Destroyed(hwnd); }
    void TextChanged(HWND hwnd) override { windows_.Refresh(hwnd); }
    void VisibilityChanged(HWND hwnd) override { windows_.Refresh(hwnd); }
    void StateChanged(HWND hwnd) override { windows_.Refresh(hwnd); }
    void PaintNow(HWND hwnd) override { windows_.PaintNow(hwnd); }
    void MessageBoxOpened(HWND box, const MessageBoxInfo& info) override;
    void MessageBoxClosed(HWND, const MessageBoxInfo&, int) override {}

    SaveDialogAnswer AskSaveFileName(const OPENFILENAME& request) override;
    PrintDialogAnswer AskPrinter(const PRINTDLG& request) override;

    void ClipboardSet(UINT format, const std::string& bytes, DWORD blockSize) override;
    UINT Exec(const std::string& commandLine, const std::string& dosDirectory) override;
    BOOL Help(const std::string& file, UINT command, DWORD data) override;

    POINT DialogBaseUnits(const std::string& fontName, int pointSize) override;
    POINT ScreenSize() override;

    // For the scenario driver.
    NativeWindows& windows() { return windows_; }
    // Delivers what the system has already received and lets core's focus follow the person's;
    // true when that posted input.
    bool TakePendingInput();
    // Runs the message loop until input is posted or the deadline (NowMs scale) has come.
    void RunUntil(std::optional<DWORD> deadlineMs);
    // Dispatches what the system has received, the dialog manager's keys to core.
    void Pump();

  private:
    void InputPosted() { inputPosted_ = true; }
    // Before the program ends: the keeper takes over what it left on the clipboard.
    void HandClipboardOn();

    ::ULONGLONG start_ = 0;
    NativeWindows windows_;
    HelpWindow help_;
    // The clipboard's owner: the system takes data only from a clipboard opened by a window.
    ::HWND clipboardOwner_ = nullptr;
    bool handsClipboardOn_ = false;
    bool inputPosted_ = false;
};

}  // namespace platform::win32
