// The scenario session's driver on the native windows (TALLIMO_BACKEND=win32 with
// TALLIMO_SCRIPT): the lines are a person at the Win32 backend's windows. Input lines become
// messages to the real controls (a button's click, keys into the focused window, characters into
// an edit), answers press the real buttons of boxes and common dialogs, and time passes for real.
#pragma once

#include "scenario/driver.h"
#include "win32_backend.h"

namespace platform::win32 {

class ScenarioDriver final : public scenario::Driver {
  public:
    DWORD NowMs() override { return backend_.NowMs(); }
    DosDate Today(const std::optional<DosDate>& scenarioDate) override {
        return scenarioDate ? *scenarioDate : backend_.Today();
    }
    DosTime TimeOfDay() override { return backend_.TimeOfDay(); }
    void PassTime(DWORD untilMs) override { backend_.RunUntil(untilMs); }
    bool TakePendingInput() override { return backend_.TakePendingInput(); }

    std::string RunInputLine(const scenario::ScenarioLine& line, HWND active,
                             HWND control) override;
    bool PressBoxButton(HWND box, int answer) override;
    bool PressButton(HWND button) override;

    void AnswerSaveDialog(const OPENFILENAME& request,
                          const std::function<scenario::DialogPick()>& pick) override;
    std::optional<PrintDialogAnswer> AnswerPrintDialog(
        const PRINTDLG& request, const std::function<scenario::DialogPick()>& pick) override;

    bool TakesScreenshots() const override { return false; }
    scenario::Picture Screenshot(const std::string&, HWND) override {
        return scenario::Picture::NothingShown;
    }

    Backend* Display() override { return &backend_; }
    void StartProgramsForReal() override {}  // time is real here anyway
    UINT ExecReal(const std::string& commandLine, const std::string& dosDirectory) override {
        return backend_.Exec(commandLine, dosDirectory);
    }
    POINT DialogBaseUnits(const std::string& fontName, int pointSize) override {
        return backend_.DialogBaseUnits(fontName, pointSize);
    }

  private:
    bool ClickNative(HWND button);
    void SendKey(::HWND target, ::WPARAM key);

    Win32Backend backend_;
};

}  // namespace platform::win32
