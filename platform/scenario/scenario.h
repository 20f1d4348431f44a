// The scenario language: reading a scenario's text into plain records, before anything runs.
//
// One action per line; `#` starts a comment; words are split by blanks; a double-quoted string
// is one word and knows the escapes \" \\ \t \r \n. A quoted value may also follow `key=`
// (root="/a b"). Text the program receives (type, select) becomes the program's bytes: each code
// point U+0000..U+00FF is the byte of that value, so "café" gives the Windows-1252 bytes of
// "café"; a code point above U+00FF is refused. Paths (save, sysdir, root=, screenshot) are
// Linux paths and keep their UTF-8 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/win.h"

namespace platform::scenario {

enum class LineKind {
    // Settings: they describe the system before the program starts, so they come first.
    Date,          // date YYYY-MM-DD
    Version,       // version X.YY
    Ctl3dVersion,  // ctl3d version 0xNNNN
    Ctl3dFail,     // ctl3d fail
    AnotherCopy,   // another-copy
    Drive,         // drive L: type=... [free=BYTES] [root=PATH]
    Sysdir,        // sysdir PATH | sysdir none
    Progman,       // progman running|starts|absent
    Printer,       // printer [vertres=N] [height=N] [leading=N] [avgwidth=N] [horzres=N]
    Fail,          // fail WHAT [N]
    ExecReal,      // exec real: WinExec really starts programs
    // Answers: queued, each taken by the next box or dialog of its kind.
    Answer,       // answer OK|Cancel|Yes|No|Retry
    Save,         // save PATH|cancel|fail
    Print,        // print copies=N|cancel|fail
    CancelPrint,  // cancel-print after=N
    // Actions, in order.
    Click,       // click ID
    Check,       // check ID on|off
    Select,      // select ID "prefix"
    Type,        // type ID "text"
    Key,         // key enter|escape|tab
    Close,       // close
    Wait,        // wait MS
    Dump,        // dump
    Screenshot,  // screenshot FILE.png
};

bool IsSetting(LineKind kind);
bool IsAnswer(LineKind kind);
bool IsInput(LineKind kind);  // click, check, select, type, key, close

enum class ProgmanMode { Absent, Running, Starts };
enum class DialogChoice { Chosen, Cancel, Fail };  // save and print lines
// A key of `key`: Enter, Escape, Tab, Backspace, or one Character of 0-9, "-" and "=" (in `text`).
enum class KeyName { Enter, Escape, Tab, Backspace, Character };

// The headless printer's device metrics.
struct PrinterMetrics {
    int vertres = 3000;
    int horzres = 2400;
    int height = 48;
    int leading = 2;
    int avgwidth = 25;
};

// One line of a scenario. Only the fields its kind uses are set.
struct ScenarioLine {
    int lineNumber = 0;
    LineKind kind = LineKind::Dump;
    std::string source;  // the line as written, without its comment and outer blanks

    int id = 0;               // click, check, select, type: the control id
    std::int64_t number = 0;  // wait: ms; fail: N; cancel-print: after; print: copies;
                              // version: GetVersion's value; ctl3d version: the version
    std::string text;         // select: the prefix; type: the text (program bytes); fail: WHAT
    std::string path;         // save, sysdir, screenshot: a Linux path as written
    bool on = false;          // check
    bool none = false;        // sysdir none
    int answer = 0;           // answer: IDOK, IDCANCEL, IDYES, IDNO, IDRETRY
    KeyName key = KeyName::Enter;
    ProgmanMode progman = ProgmanMode::Absent;
    DialogChoice choice = DialogChoice::Chosen;
    DosDate date;
    DriveSetting drive;      // drive (root kept as written; made absolute when applied)
    PrinterMetrics printer;  // printer: the defaults with the given values over them
};

struct Scenario {
    std::vector<ScenarioLine> lines;
};

struct ReadResult {
    Scenario scenario;
    std::optional<std::string> error;  // "line N: what is wrong"
};

// Reads a whole scenario. Stops at the first fault.
ReadResult ReadScenario(const std::string& utf8Text);

// The names the transcript uses: "OK", "Cancel", "Yes", "No", "Retry"; "" for other ids.
std::string AnswerName(int id);

}  // namespace platform::scenario
