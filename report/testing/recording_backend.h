// A backend for tests that need no window: it records every message box and answers it with
// its first button (OK for the boxes the report program's operations show), and otherwise
// behaves like a machine where nothing happens.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

class RecordingBackend : public platform::Backend {
  public:
    RecordingBackend();            // becomes the current backend
    ~RecordingBackend() override;  // gives the previous one back

    std::vector<platform::MessageBoxInfo> messageBoxes;  // in the order they were opened

    platform::DWORD NowMs() override { return 0; }
    platform::DosDate Today() override { return {1994, 4, 2, 6}; }
    platform::DosTime TimeOfDay() override { return {}; }
    bool WaitForInput(std::optional<platform::DWORD> deadlineMs) override;
    void MessageBoxOpened(platform::HWND box, const platform::MessageBoxInfo& info) override;
    void MessageBoxClosed(platform::HWND, const platform::MessageBoxInfo&, int) override {}
    platform::SaveDialogAnswer AskSaveFileName(const platform::OPENFILENAME&) override {
        return {};
    }
    platform::PrintDialogAnswer AskPrinter(const platform::PRINTDLG&) override { return {}; }
    void ClipboardSet(platform::UINT, const std::string&, platform::DWORD) override {}
    platform::UINT Exec(const std::string&, const std::string&) override { return 2; }
    platform::BOOL Help(const std::string&, platform::UINT, platform::DWORD) override {
        return platform::FALSE;
    }
    bool AnotherCopyRunning(const std::string&) override { return false; }
    platform::POINT DialogBaseUnits(const std::string&, int) override { return {6, 13}; }

  private:
    platform::Backend* previous_;
};
