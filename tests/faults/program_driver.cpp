/*
 * Stands in for the person at a program running in the same process: as the current backend it is
 * asked for input, and supplies a click on an open message box or, when there is none, the test's
 * next step. A box has to be recorded as opened before it is answered, because the answer rule is
 * given the newest record. What reaches the clipboard, the printer or Exec is kept in fields the
 * test reads after the run, and Reset clears them for the next one.
 */
#include "program_driver.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "platform/dos.h"
#include "platform/gdi.h"
#include "platform/win.h"
#include "test_env.h"

namespace faults {

namespace fs = std::filesystem;
using namespace platform;

namespace {

// A printer that takes every call and tells the driver of each text.
class DriverPrinter : public PrinterDevice {
  public:
    // Keeps a reference, so the driver must outlive every printer it hands out.
    explicit DriverPrinter(ProgramDriver& driver) : driver_(driver) {}
    TEXTMETRIC Metrics() override {
        TEXTMETRIC metrics;
        // Height is ascent plus descent (38 + 10); with the leading of 2 a line takes 50 units, so
        // 60 lines fill the 3000 of VERTRES.
        metrics.tmHeight = 48;
        metrics.tmAscent = 38;
        metrics.tmDescent = 10;
        metrics.tmExternalLeading = 2;
        metrics.tmAveCharWidth = 25;
        metrics.tmMaxCharWidth = 25;
        return metrics;
    }
    int DeviceCaps(int index) override {
        // Any other index gets 300, resolution queries included; at 300 dots per inch the page is
        // 8 by 10 inches.
        return index == VERTRES ? 3000 : index == HORZRES ? 2400 : 300;
    }
    bool StartDoc(const std::string&) override { return true; }
    bool StartPage() override { return true; }
    bool TextOut(int, int, const std::string& bytes) override {
        driver_.printed.push_back(bytes);
        // The text is already in `printed` here, so the hook can count the texts taken so far.
        if (driver_.whilePrinting) {
            driver_.whilePrinting();
        }
        return true;
    }
    bool EndPage() override { return true; }
    bool EndDoc() override { return true; }
    void AbortDoc() override {}
    void Deleted() override {}

  private:
    ProgramDriver& driver_;
};

std::vector<HWND> Buttons(HWND box) {
    std::vector<HWND> buttons;
    for (HWND child : ChildWindows(box)) {
        const std::optional<ControlKind> kind = DescribeWindow(child).kind;
        if (kind == ControlKind::PushButton || kind == ControlKind::DefPushButton) {
            buttons.push_back(child);
        }
    }
    return buttons;
}

}  // namespace

ProgramDriver::ProgramDriver() : previous_(CurrentBackend()) {
    SetBackend(this);
}

ProgramDriver::~ProgramDriver() {
    SetBackend(previous_);
}

// The settings saveAs, printerChosen, outputFile and today survive, and the clock runs on from the
// last run.
void ProgramDriver::Reset() {
    steps.clear();
    answer = nullptr;
    onBox = nullptr;
    whilePrinting = nullptr;
    boxes.clear();
    clipboard.reset();
    printed.clear();
    execs.clear();
    outputFiles.clear();
    ranOutOfSteps = false;
    next_ = 0;
}

bool ProgramDriver::AnswerOpenBox() {
    const std::vector<HWND> windows = TopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {  // the newest box first
        HWND window = *it;
        const WindowView view = DescribeWindow(window);
        if (!view.messageBox || !view.visible) {
            continue;
        }
        const std::vector<HWND> buttons = Buttons(window);
        if (buttons.empty()) {
            throw std::runtime_error("a message box without buttons: " + view.messageBox->text);
        }
        HWND chosen = buttons.front();
        // An id that no button carries leaves the first one chosen: IDYES for a box with only OK
        // still clicks OK.
        if (answer && !boxes.empty()) {
            const int id = answer(boxes.back());
            for (HWND button : buttons) {
                if (DescribeWindow(button).id == id) {
                    chosen = button;
                }
            }
        }
        return input::Click(chosen);
    }
    return false;
}

bool ProgramDriver::WaitForInput(std::optional<DWORD> deadlineMs) {
    if (AnswerOpenBox()) {
        return true;
    }
    // A peek (an abort procedure while printing) takes only input that is already there.
    if (deadlineMs && *deadlineMs <= now_) {
        return true;
    }
    if (next_ < steps.size()) {
        // The index moves on before the step runs, so a step that itself ends up waiting for input
        // gets the following step, not itself again.
        steps[next_++]();
        return true;
    }
    // The clock moves only here, once the steps are used up: at 0 with a deadline of 500 it jumps
    // straight to 500.
    if (deadlineMs) {
        now_ = *deadlineMs;  // time passes, as for a person who waits
        return true;
    }
    ranOutOfSteps = true;
    return false;
}

void ProgramDriver::MessageBoxOpened(HWND, const MessageBoxInfo& info) {
    boxes.push_back({info.text, info.caption, info.type, 0});
    if (onBox) {
        onBox(boxes.back());
    }
}

void ProgramDriver::MessageBoxClosed(HWND, const MessageBoxInfo& info, int result) {
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        // An answer of 0 marks a box as still open. Searching from the newest, two open boxes with
        // the same text are closed innermost first.
        if (it->text == info.text && it->answer == 0) {
            it->answer = result;
            break;
        }
    }
}

void ProgramDriver::KeepOutputFile() {
    // With no name set or no file there nothing is added, so `outputFiles` can hold fewer entries
    // than outputs reached.
    if (outputFile.empty() || !fs::exists(outputFile)) {
        return;
    }
    std::ifstream in(outputFile, std::ios::binary);
    outputFiles.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SaveDialogAnswer ProgramDriver::AskSaveFileName(const OPENFILENAME&) {
    // Kept before the choice is looked at, so a cancelled dialog counts too.
    KeepOutputFile();
    SaveDialogAnswer result;
    if (!saveAs.empty()) {
        result.kind = SaveDialogAnswer::Chosen;
        result.linuxPath = saveAs;
    }
    return result;
}

PrintDialogAnswer ProgramDriver::AskPrinter(const PRINTDLG&) {
    KeepOutputFile();
    PrintDialogAnswer result;
    if (printerChosen) {
        result.kind = PrintDialogAnswer::Chosen;
        result.copies = 1;
        result.printer = std::make_unique<DriverPrinter>(*this);
    }
    return result;
}

void ProgramDriver::ClipboardSet(UINT, const std::string& bytes, DWORD) {
    KeepOutputFile();
    clipboard = bytes;
}

UINT ProgramDriver::Exec(const std::string& commandLine, const std::string&) {
    execs.push_back(commandLine);
    // By the WinExec convention values above 31 mean success.
    return 33;
}

HWND DialogControl(const std::string& templateName, int id) {
    // The first match wins, each top-level window being tried before its own children.
    for (HWND window : TopLevelWindows()) {
        if (DescribeWindow(window).templateName == templateName) {
            return GetDlgItem(window, id);
        }
        for (HWND child : ChildWindows(window)) {
            if (DescribeWindow(child).templateName == templateName) {
                return GetDlgItem(child, id);
            }
        }
    }
    return HWND{};
}

ScratchHome::ScratchHome()
    : ScratchDrive("tallimo-faults",
                   {{"HOME", "work"},
                    {"XDG_CONFIG_HOME", "config"},
                    {"XDG_DATA_HOME", "data"},
                    {"XDG_CACHE_HOME", "cache"},
                    {"XDG_RUNTIME_DIR", "runtime"}},
                   "work") {
    // The base class is complete by now, so its destructor still runs when this throws.
    if (!made()) {
        throw std::runtime_error("no scratch home could be made");
    }
}

}  // namespace faults
