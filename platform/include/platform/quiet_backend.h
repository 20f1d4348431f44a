// Backends for running with nobody at the screen. Core stands on a quiet one while no backend
// is set; the command line and the tests of code that needs no window use an unattended one,
// and change only what they need (the date, what becomes of a box's text).
#pragma once

#include <optional>
#include <string>

#include "platform/backend.h"

namespace platform {

// Nothing happens: time stands still, no input ever comes, every common dialog is cancelled
// and nothing leaves the program (WinExec answers 2, file not found; WinHelp fails).
class QuietBackend : public Backend {
  public:
    DWORD NowMs() override { return 0; }
    DosDate Today() override { return {}; }
    DosTime TimeOfDay() override { return {}; }
    bool WaitForInput(std::optional<DWORD>) override { return false; }
    void MessageBoxOpened(HWND, const MessageBoxInfo&) override {}
    void MessageBoxClosed(HWND, const MessageBoxInfo&, int) override {}
    SaveDialogAnswer AskSaveFileName(const OPENFILENAME&) override { return {}; }
    PrintDialogAnswer AskPrinter(const PRINTDLG&) override { return {}; }
    void ClipboardSet(UINT, const std::string&, DWORD) override {}
    UINT Exec(const std::string&, const std::string&) override { return 2; }
    BOOL Help(const std::string&, UINT, DWORD) override { return FALSE; }
    bool AnotherCopyRunning(const std::string&) override { return false; }
    POINT DialogBaseUnits(const std::string&, int) override { return {6, 13}; }
};

// A quiet backend that is the current backend while it lives (the one before comes back after
// it) and answers every message box with its first button.
class UnattendedBackend : public QuietBackend {
  public:
    UnattendedBackend();
    ~UnattendedBackend() override;
    UnattendedBackend(const UnattendedBackend&) = delete;
    UnattendedBackend& operator=(const UnattendedBackend&) = delete;

    // The only input there is: the first button of an open message box.
    bool WaitForInput(std::optional<DWORD> deadlineMs) override;

  private:
    Backend* previous_;
};

// Clicks the first button of the oldest open message box; false when no box is open.
bool ClickFirstButtonOfOpenBox();

}  // namespace platform
