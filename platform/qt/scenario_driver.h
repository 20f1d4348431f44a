// The scenario session's driver on the real widgets (TALLIMO_BACKEND=qt with TALLIMO_SCRIPT):
// the lines are a person at the Qt backend's windows. Input lines become real mouse and key
// events, answers press the real buttons of boxes and dialogs, time passes for real, and
// `screenshot` takes a picture of what is shown.
#pragma once

#include "qt_backend.h"
#include "scenario/driver.h"

namespace platform::qt {

class ScenarioDriver final : public scenario::Driver {
  public:
    ScenarioDriver(int& argc, char** argv, bool offscreen) : backend_(argc, argv, offscreen) {}

    DWORD NowMs() override { return backend_.NowMs(); }
    DosDate Today(const std::optional<DosDate>& scenarioDate) override;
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

    bool TakesScreenshots() const override { return true; }
    scenario::Picture Screenshot(const std::string& linuxPath, HWND active) override;

    Backend* Display() override { return &backend_; }
    void StartProgramsForReal() override {}  // time is real here anyway
    UINT ExecReal(const std::string& commandLine, const std::string& dosDirectory) override {
        return backend_.Exec(commandLine, dosDirectory);
    }
    POINT DialogBaseUnits(const std::string& fontName, int pointSize) override {
        return backend_.DialogBaseUnits(fontName, pointSize);
    }

  private:
    QtBackend backend_;
};

}  // namespace platform::qt
