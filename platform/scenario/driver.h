// What the scenario session asks of a backend. The session reads the lines, keeps the answers and
// writes the transcript; a driver carries out what only the backend can do: a person's input on
// its windows, the passing of time, the buttons of its boxes and common dialogs, pictures of what
// it shows. The headless driver does all of it through core alone; a real-window backend does it
// with real input events on its real windows.
//
// What the program shows is read from core (platform::DescribeWindow and the dump), which holds
// every window's state for every backend.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "scenario/scenario.h"

namespace platform::scenario {

// The answer the session gives a common dialog: the person picks (the path typed for Save As,
// the copies for Print) or cancels. A `fail` line is answered by the session alone.
struct DialogPick {
    bool chosen = false;
    std::string linuxPath;  // Save As: the file, absolute
    int copies = 1;         // Print
};

enum class Picture { Taken, NothingShown, NotWritten };

class Driver {
  public:
    virtual ~Driver() = default;

    // ---- Time ----
    virtual DWORD NowMs() = 0;
    // Today, given the scenario's `date` line when it has one.
    virtual DosDate Today(const std::optional<DosDate>& scenarioDate) = 0;
    virtual DosTime TimeOfDay() = 0;
    // Lets time pass until `untilMs` (NowMs scale); the program's timers become due on the way.
    virtual void PassTime(DWORD untilMs) = 0;
    // Delivers what the backend has already received (real events) without letting time pass;
    // true when that posted input for the program.
    virtual bool TakePendingInput() = 0;

    // ---- A person's input ----
    // Gives an input line (click, check, select, type, key, close) to `active`, the active
    // window, once the session has checked the control it names (`control`: null for key and
    // close). "" when it was given, else what stood in its way in the session's wording.
    virtual std::string RunInputLine(const ScenarioLine& line, HWND active, HWND control) = 0;
    // Presses the button `answer` (IDOK, IDCANCEL, ...) of the message box `box`; false when the
    // box has no such button that takes input.
    virtual bool PressBoxButton(HWND box, int answer) = 0;
    // Clicks the push button `button` of a dialog; false when it takes no input.
    virtual bool PressButton(HWND button) = 0;

    // ---- The common dialogs ----
    // Shows the dialog (if the backend has one) and, while it is open, calls `pick` for the
    // session's answer and gives it to the dialog as a person would. `pick` may not be called
    // when the dialog cannot be shown at all; Print then returns its answer (the template is
    // missing), else nullopt.
    virtual void AnswerSaveDialog(const OPENFILENAME& request,
                                  const std::function<DialogPick()>& pick) = 0;
    virtual std::optional<PrintDialogAnswer> AnswerPrintDialog(
        const PRINTDLG& request, const std::function<DialogPick()>& pick) = 0;

    // ---- Reading the screen ----
    // Whether `screenshot` lines can be run at all; the session refuses them before the
    // program starts otherwise.
    virtual bool TakesScreenshots() const = 0;
    // A picture of what a person looks at (an open box or dialog, else `active`, the active
    // window) into the PNG file `linuxPath`.
    virtual Picture Screenshot(const std::string& linuxPath, HWND active) = 0;

    // ---- The backend's own view of the program ----
    // The backend that shows the program's windows and gets the state changes, boxes, clipboard
    // and help the session records; nullptr when nothing is shown.
    virtual Backend* Display() = 0;
    // `exec real`: programs are started for real from now on, and they live in real time.
    virtual void StartProgramsForReal() = 0;
    virtual UINT ExecReal(const std::string& commandLine, const std::string& dosDirectory) = 0;
    // Dialog base units when nothing is shown: the fixed ones of a headless run.
    virtual POINT DialogBaseUnits(const std::string& fontName, int pointSize) = 0;
};

}  // namespace platform::scenario
