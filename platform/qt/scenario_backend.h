// The Qt backend running a scenario (TALLIMO_BACKEND=qt with TALLIMO_SCRIPT): the lines are a
// person at the real widgets. Input lines become real mouse and key events, answers press the
// real buttons of boxes and dialogs, and `screenshot` takes a picture of the active window. The
// transcript is the headless backend's, event for event, so both runs of a scenario compare.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "headless/scenario.h"
#include "headless/transcript.h"
#include "qt_backend.h"

namespace platform::headless {
class ProgmanStandIn;
}

namespace platform::qt {

// A path of a scenario line (relative to the working directory) made absolute.
std::string ScenarioPath(const std::string& path);

class ScenarioBackend final : public QtBackend {
  public:
    ScenarioBackend(int& argc, char** argv, bool offscreen, headless::Scenario scenario,
                    std::unique_ptr<headless::Transcript> transcript);
    ~ScenarioBackend() override;

    // Reads TALLIMO_SCRIPT and opens TALLIMO_TRANSCRIPT; a scenario that cannot be read ends
    // the process with status 70 after an `error` event.
    static std::unique_ptr<Backend> Create(int& argc, char** argv, bool offscreen);

    DosDate Today() override;
    bool WaitForInput(std::optional<DWORD> deadlineMs) override;

    void TextChanged(HWND hwnd) override;
    void VisibilityChanged(HWND hwnd) override;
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
    void ProgramEnded(int exitCode) override;

    headless::Transcript& transcript() { return *transcript_; }
    [[noreturn]] void Fail(const std::string& message);
    [[noreturn]] void FailAt(const headless::ScenarioLine& line, const std::string& message);
    // For the printer: Cancel in the progress dialog, and a cancel-print line never used.
    void PressPrintCancel(const headless::ScenarioLine& line);
    void ReturnUnused(const headless::ScenarioLine& line) { returned_.push_back(line); }

  private:
    void Start();
    void ApplySetting(const headless::ScenarioLine& line);
    void Queue(const headless::ScenarioLine& line);
    std::optional<headless::ScenarioLine> TakeQueued(std::deque<headless::ScenarioLine>& queue);
    // Runs answer, dump and screenshot lines until one of `kind` is queued, while a common
    // dialog is open.
    void ReadAnswersFor(headless::LineKind kind, const std::string& dialogName);
    bool LinesEnded();
    void AnswerBox(HWND box);
    void WriteDump();
    void Screenshot(const headless::ScenarioLine& line);
    bool IsOwnWindow(HWND hwnd) const;

    headless::Scenario scenario_;
    std::size_t next_ = 0;
    std::unique_ptr<headless::Transcript> transcript_;
    bool started_ = false;
    std::optional<DWORD> waitUntil_;

    std::deque<headless::ScenarioLine> answers_, saves_, prints_, cancelPrints_;
    std::vector<headless::ScenarioLine> returned_;
    std::vector<HWND> unansweredBoxes_;
    bool endWritten_ = false;
    int closesSent_ = 0;

    std::optional<DosDate> date_;
    DWORD version_ = 0x0A03;
    WORD ctl3dVersion_ = 0x0204;
    bool ctl3dRegisters_ = true;
    bool anotherCopy_ = false;
    bool execReal_ = false;
    headless::PrinterMetrics printer_;
    headless::ProgmanMode progmanMode_ = headless::ProgmanMode::Absent;
    std::unique_ptr<headless::ProgmanStandIn> progman_;
};

}  // namespace platform::qt
