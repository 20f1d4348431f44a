// The scenario session: a scenario is the person at the keyboard, and every event that leaves
// the program goes into the transcript. It is the backend core talks to during a scripted run,
// on every backend: it applies the setting lines, runs the lines in order, keeps the queues of
// answers for boxes and common dialogs, records the printer and writes the ending events. What
// only the backend can do (real input, time, pictures, showing the windows) it asks of its
// driver, so a scenario gives the same transcript on every backend.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "scenario/driver.h"
#include "scenario/scenario.h"
#include "scenario/transcript.h"

namespace platform::scenario {

class ProgmanStandIn;

// The process status after a scenario error.
constexpr int kScenarioErrorStatus = 70;

class Session : public Backend {
  public:
    // `terminate` ends the process after a scenario error was written (default: at once, with
    // the given status, running no destructors of a program caught in the middle of its work).
    Session(Scenario scenario, Transcript& transcript, Driver& driver,
            std::function<void(int status)> terminate = {});
    ~Session() override;

    // Applies the setting lines and sets up the program-group shell stand-in. Call once this
    // session is the current backend, before the program starts.
    void Start();
    // After the program ended: the `unrun`, `unused` and `exit` events.
    void Finish(int exitCode);

    // Writes the `error` event and ends the process with kScenarioErrorStatus.
    [[noreturn]] void Fail(const std::string& message);
    [[noreturn]] void FailAt(const ScenarioLine& line, const std::string& message);

    Transcript& transcript() { return transcript_; }

    // A window the transcript never shows (the stand-in of the program-group shell).
    bool IsOwnWindow(HWND hwnd) const;

    // Presses Cancel in the visible modeless dialog that has a "Cancel" push button (the
    // printing progress dialog), for `cancel-print` (given as the line that asked).
    void PressPrintCancel(const ScenarioLine& line);
    // An answer line that was taken but never came to be used; listed in `unused`.
    void ReturnUnused(const ScenarioLine& line) { returned_.push_back(line); }

    // ---- Backend ----
    DWORD NowMs() override { return driver_.NowMs(); }
    DosDate Today() override { return driver_.Today(date_); }
    DosTime TimeOfDay() override { return driver_.TimeOfDay(); }
    bool WaitForInput(std::optional<DWORD> deadlineMs) override;

    void WindowCreated(HWND hwnd) override;
    void WindowDestroyed(HWND hwnd) override;
    void TextChanged(HWND hwnd) override;
    void VisibilityChanged(HWND hwnd) override;
    void StateChanged(HWND hwnd) override;
    void MessageBoxOpened(HWND box, const MessageBoxInfo& info) override;
    void MessageBoxClosed(HWND box, const MessageBoxInfo& info, int answer) override;

    SaveDialogAnswer AskSaveFileName(const OPENFILENAME& request) override;
    PrintDialogAnswer AskPrinter(const PRINTDLG& request) override;

    void ClipboardSet(UINT format, const std::string& bytes, DWORD blockSize) override;
    UINT Exec(const std::string& commandLine, const std::string& dosDirectory) override;
    BOOL Help(const std::string& file, UINT command, DWORD data) override;

    bool AnotherCopyRunning(const std::string& programName) override;
    DWORD Version() override { return version_; }
    WORD Ctl3dVersion() override { return ctl3dVersion_; }
    bool Ctl3dRegisterSucceeds() override { return ctl3dRegisters_; }
    POINT DialogBaseUnits(const std::string& fontName, int pointSize) override;
    POINT ScreenSize() override;
    void ProgramEnded(int exitCode) override { Finish(exitCode); }

  private:
    void ApplySetting(const ScenarioLine& line);
    void Queue(const ScenarioLine& line);
    // Reads answer lines (and dumps and screenshots) until one of `kind` is queued, for a
    // common dialog that is open now; any other line, or the end, is a scenario error.
    void ReadAnswersFor(LineKind kind, const std::string& dialogName);
    // The answer for the common dialog of `kind` open now, as the driver gives it to the dialog.
    DialogPick PickFor(LineKind kind, const std::string& dialogName,
                       std::optional<ScenarioLine>* taken);
    std::optional<ScenarioLine> TakeQueued(std::deque<ScenarioLine>& queue);
    bool LinesEnded();
    HWND ActiveWindow() const;
    void RunInput(const ScenarioLine& line);
    // Clicks the button of the first queued answer in `box`.
    void AnswerBox(HWND box);
    void WriteDump();
    void Screenshot(const ScenarioLine& line);

    Scenario scenario_;
    std::size_t next_ = 0;  // the next line to run
    Transcript& transcript_;
    Driver& driver_;
    std::function<void(int)> terminate_;

    std::optional<DWORD> waitUntil_;  // a `wait` is under way until then

    std::deque<ScenarioLine> answers_;       // answer
    std::deque<ScenarioLine> saves_;         // save
    std::deque<ScenarioLine> prints_;        // print
    std::deque<ScenarioLine> cancelPrints_;  // cancel-print
    std::vector<ScenarioLine> returned_;     // taken, never used

    std::vector<HWND> unansweredBoxes_;  // open boxes that no answer has reached yet

    bool started_ = false;
    bool endWritten_ = false;
    int closesSent_ = 0;

    // Settings.
    std::optional<DosDate> date_;
    DWORD version_ = 0x0A03;
    WORD ctl3dVersion_ = 0x0204;
    bool ctl3dRegisters_ = true;
    bool anotherCopy_ = false;
    bool execReal_ = false;
    PrinterMetrics printer_;
    ProgmanMode progmanMode_ = ProgmanMode::Absent;
    std::unique_ptr<ProgmanStandIn> progman_;
};

// A path of a scenario line (relative to the working directory) made absolute.
std::string ScenarioPath(const std::string& path);

}  // namespace platform::scenario
