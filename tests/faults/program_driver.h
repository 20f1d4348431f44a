// A program's own WinMain, run inside the test's process by a backend that plays the person:
// it carries out the test's steps once the program waits for input, answers every message box
// by a rule instead of a script (so a run still ends when a fault brings boxes of its own), and
// records what leaves the program. Between runs the faults of the layer can be injected and the
// files changed, which a separate process would not let the test do at the right moment.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "scratch_drive.h"

namespace faults {

struct SeenBox {
    std::string text;
    std::string caption;
    platform::UINT type = 0;
    int answer = 0;
};

class ProgramDriver : public platform::Backend {
  public:
    ProgramDriver();            // becomes the current backend
    ~ProgramDriver() override;  // gives the previous one back

    // Carried out one at a time, each once the program waits for input with no box open.
    std::vector<std::function<void()>> steps;
    // The button a box is answered with (IDOK, IDYES, ...); by default its first button.
    std::function<int(const SeenBox&)> answer;
    // Called while a box is open, before it is answered: the moment to change files "while the
    // program asks".
    std::function<void(const SeenBox&)> onBox;
    // The file the Save As dialog picks (a Linux path); empty: Cancel.
    std::string saveAs;
    // What the Print dialog does: a printer that takes the job, or Cancel.
    bool printerChosen = false;
    // Called after each text the printer takes.
    std::function<void()> whilePrinting;
    platform::DosDate today{1994, 4, 10, 0};
    // A file of the working directory that each output reads (the report program's ReportFile):
    // its content is kept in `outputFiles` whenever the clipboard, Save As or Print is reached.
    std::string outputFile;
    std::vector<std::string> outputFiles;

    std::vector<SeenBox> boxes;
    std::optional<std::string> clipboard;
    std::vector<std::string> printed;
    std::vector<std::string> execs;
    bool ranOutOfSteps = false;  // the program still waited when the steps were done

    // Forgets the record of the last run and its steps.
    void Reset();

    platform::DWORD NowMs() override { return now_; }
    platform::DosDate Today() override { return today; }
    platform::DosTime TimeOfDay() override { return {12, 0, 0, 0}; }
    bool WaitForInput(std::optional<platform::DWORD> deadlineMs) override;
    void MessageBoxOpened(platform::HWND box, const platform::MessageBoxInfo& info) override;
    void MessageBoxClosed(platform::HWND box, const platform::MessageBoxInfo& info,
                          int answer) override;
    platform::SaveDialogAnswer AskSaveFileName(const platform::OPENFILENAME& request) override;
    platform::PrintDialogAnswer AskPrinter(const platform::PRINTDLG& request) override;
    void ClipboardSet(platform::UINT format, const std::string& bytes,
                      platform::DWORD blockSize) override;
    platform::UINT Exec(const std::string& commandLine, const std::string& directory) override;
    platform::BOOL Help(const std::string&, platform::UINT, platform::DWORD) override {
        return platform::TRUE;
    }
    bool AnotherCopyRunning(const std::string&) override { return false; }
    platform::POINT DialogBaseUnits(const std::string&, int) override { return {6, 13}; }

  private:
    bool AnswerOpenBox();
    void KeepOutputFile();

    platform::Backend* previous_;
    platform::DWORD now_ = 0;
    std::size_t next_ = 0;
};

// The control `id` of the shown dialog made from `templateName`; none when there is no such
// dialog or control.
platform::HWND DialogControl(const std::string& templateName, int id);

// A home of the test's own: HOME and the XDG directories point into a scratch drive's folder,
// whose `work` is HOME, C: and the working directory. Everything is put back and removed at
// the end.
class ScratchHome : public tallimo::testing::ScratchDrive {
  public:
    ScratchHome();  // throws when it cannot be made
    std::filesystem::path work() const { return root(); }
};

}  // namespace faults
