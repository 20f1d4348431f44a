// The headless backend: nothing is drawn. It is the scenario session's driver over platform core
// alone: input lines become core's input calls, and time is virtual: it stands still until a
// `wait` line lets it pass, firing due timers in order on the way.
#pragma once

#include "scenario/driver.h"

namespace platform::headless {

class HeadlessDriver final : public scenario::Driver {
  public:
    DWORD NowMs() override { return now_; }
    // The scenario's date (else the real one) at noon when the run starts; virtual time moves
    // it on.
    DosDate Today(const std::optional<DosDate>& scenarioDate) override;
    DosTime TimeOfDay() override;
    void PassTime(DWORD untilMs) override;
    bool TakePendingInput() override { return false; }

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

    Backend* Display() override { return nullptr; }
    // From then on a `wait` passes in real time too: a wait for a real program must really pass.
    void StartProgramsForReal() override { realPrograms_ = true; }
    UINT ExecReal(const std::string& commandLine, const std::string& dosDirectory) override;
    // 6 by 13 pixels for an 8-point font, in proportion for other sizes.
    POINT DialogBaseUnits(const std::string& fontName, int pointSize) override;

  private:
    DWORD now_ = 0;
    bool realPrograms_ = false;
};

}  // namespace platform::headless
