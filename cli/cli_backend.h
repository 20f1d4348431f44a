// The platform's backend for the command line: no window is ever shown. The few message boxes
// that the store and the generators can still show (a file that cannot be opened or written)
// are printed on standard error and answered with their first button, and today is the
// machine's own date.
#pragma once

#include <string>

#include "platform/backend.h"

class CommandLineBackend : public platform::Backend {
  public:
    explicit CommandLineBackend(std::string program);  // becomes the current backend
    ~CommandLineBackend() override;

    int boxesShown = 0;  // how many boxes were printed

    platform::DWORD NowMs() override;
    platform::DosDate Today() override;
    platform::DosTime TimeOfDay() override;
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
    std::string program_;
    platform::Backend* previous_;
};
