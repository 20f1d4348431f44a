#include "headless/headless_backend.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "desktop/desktop_exec.h"
#include "headless/dialog_events.h"
#include "headless/progman_standin.h"
#include "headless/recording_printer.h"
#include "headless/scripted_input.h"
#include "headless/window_events.h"
#include "platform/dos.h"

namespace platform::headless {
namespace {

// Closing as a person would is tried this often before the run counts as stuck.
constexpr int kMaxCloses = 5;

// Virtual time starts at noon of the scenario's day.
constexpr std::int64_t kStartOfDayMs = 12LL * 60 * 60 * 1000;
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

// Relative paths count from the working directory, and "." and ".." are folded by text alone,
// without following links: "out/../a.txt" in /w gives "/w/a.txt". If the system cannot tell the
// directory, the path comes back as it was.
std::string Absolute(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

DosDate RealToday() {
    std::time_t now = std::time(nullptr);
    // The backend runs on one thread, so the C runtime's shared result is safe to copy here
    // (localtime_r has no Windows spelling).
    const std::tm* shared = std::localtime(&now);
    const std::tm local = shared != nullptr ? *shared : std::tm{};
    return DosDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

// Counts in whole days since the epoch, so month ends and leap years come out right: 28 February
// 1996 plus 2 is 1 March, weekday 5. The weekday is worked out anew, with 0 for Sunday, and the
// one passed in is ignored; even 0 days added gives a right one.
DosDate AddDays(const DosDate& date, int days) {
    using namespace std::chrono;
    sys_days day =
        sys_days(year_month_day(year(date.year), month(static_cast<unsigned>(date.month)),
                                std::chrono::day(static_cast<unsigned>(date.day)))) +
        std::chrono::days(days);
    year_month_day ymd(day);
    return DosDate{static_cast<int>(ymd.year()),
                   static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day())),
                   static_cast<int>(weekday(day).c_encoding())};
}

const char* DialogName(LineKind kind) {
    return kind == LineKind::Save ? "Save As dialog" : "Print dialog";
}

// The pointers must stay valid until the list is built, since number and text are read through
// them here.
JsonValue LineList(const std::vector<const ScenarioLine*>& lines) {
    JsonValue::Array list;
    for (const ScenarioLine* line : lines) {
        list.emplace_back(JsonValue::Object{{"line", line->lineNumber}, {"text", line->source}});
    }
    return JsonValue(std::move(list));
}

// The first word of a command line names the program ("C:\\WINDOWS\\PROGMAN.EXE /x").
bool StartsProgman(const std::string& commandLine) {
    std::string word = commandLine.substr(0, commandLine.find(' '));
    // The colon counts as a separator too, so "C:PROGMAN.EXE" is also cut down to its file name.
    // Without any separator the whole word is the name.
    std::size_t slash = word.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? word : word.substr(slash + 1);
    for (char& c : name) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return name == "progman.exe" || name == "progman";
}

}  // namespace

HeadlessBackend::HeadlessBackend(Scenario scenario, Transcript& transcript,
                                 std::function<void(int status)> terminate)
    : scenario_(std::move(scenario)), transcript_(transcript), terminate_(std::move(terminate)) {}

HeadlessBackend::~HeadlessBackend() = default;

// Callers go on as if this does not come back. terminate_ may end the run in its own way; if it is
// empty or returns, _Exit ends the process.
void HeadlessBackend::Fail(const std::string& message) {
    transcript_.Write("error", {{"message", message}});
    // Flushed by hand, because _Exit need not write out what stdio still holds.
    std::fflush(stdout);
    if (terminate_) {
        terminate_(kScenarioErrorStatus);
    }
    std::_Exit(kScenarioErrorStatus);
}

void HeadlessBackend::FailAt(const ScenarioLine& line, const std::string& message) {
    Fail("line " + std::to_string(line.lineNumber) + ": " + message);
}

bool HeadlessBackend::IsOwnWindow(HWND hwnd) const {
    return progman_ != nullptr && progman_->window() == hwnd;
}

// ---- Start and finish ----

void HeadlessBackend::Start() {
    for (const ScenarioLine& line : scenario_.lines) {
        if (line.kind == LineKind::Screenshot) {
            FailAt(line,
                   "screenshot needs TALLIMO_BACKEND=qt (the headless backend draws nothing)");
        }
        if (line.kind == LineKind::Progman) {
            progmanMode_ = line.progman;
        }
    }
    // The stand-in is made before the faults are armed, so that its own window does not count
    // as one of the program's calls. With `starts` it stays silent until started.
    if (progmanMode_ != ProgmanMode::Absent) {
        progman_ =
            std::make_unique<ProgmanStandIn>(transcript_, progmanMode_ == ProgmanMode::Running);
    }
    // Faults are cleared before the settings are applied, since a `fail` line among them arms new
    // ones.
    ClearFaults();
    // Only the unbroken run of settings at the top is applied here; next_ then stands on the first
    // other line, where WaitForInput begins.
    while (next_ < scenario_.lines.size() && IsSetting(scenario_.lines[next_].kind)) {
        ApplySetting(scenario_.lines[next_++]);
    }
}

void HeadlessBackend::ApplySetting(const ScenarioLine& line) {
    switch (line.kind) {
        case LineKind::Date:
            date_ = line.date;
            break;
        case LineKind::Version:
            version_ = static_cast<DWORD>(line.number);
            break;
        case LineKind::Ctl3dVersion:
            ctl3dVersion_ = static_cast<WORD>(line.number);
            break;
        case LineKind::Ctl3dFail:
            ctl3dRegisters_ = false;
            break;
        case LineKind::AnotherCopy:
            anotherCopy_ = true;
            break;
        case LineKind::Drive: {
            // A copy, since the root is made absolute and the scenario's line must stay as it was
            // read.
            DriveSetting setting = line.drive;
            if (setting.root) {
                setting.root = Absolute(*setting.root);
                std::error_code error;
                // With the error code passed in nothing is thrown, and a root that cannot be
                // looked up counts as no directory.
                if (!std::filesystem::is_directory(*setting.root, error)) {
                    FailAt(line, "the root of drive " + std::string(1, setting.letter) +
                                     ": is no directory: " + *setting.root);
                }
            }
            ConfigureDrive(setting);
            break;
        }
        case LineKind::Sysdir:
            SetSystemDirectory(line.none ? std::nullopt
                                         : std::optional<std::string>(Absolute(line.path)));
            break;
        case LineKind::Printer:
            printer_ = line.printer;
            break;
        case LineKind::Fail:
            InjectFault(line.text, static_cast<int>(line.number));
            break;
        case LineKind::ExecReal:
            execReal_ = true;
            break;
        default:
            break;  // progman was read by Start
    }
}

void HeadlessBackend::Finish(int exitCode) {
    // Two kinds of leftovers are kept apart: lines from next_ on were never reached, while
    // "unused" ones were read and queued but nothing took them. Either event is written only when
    // it has lines.
    std::vector<const ScenarioLine*> unrun;
    for (std::size_t i = next_; i < scenario_.lines.size(); ++i) {
        unrun.push_back(&scenario_.lines[i]);
    }
    if (!unrun.empty()) {
        transcript_.Write("unrun", {{"lines", LineList(unrun)}});
    }
    std::vector<const ScenarioLine*> unused;
    for (const auto* queue : {&answers_, &saves_, &prints_, &cancelPrints_}) {
        for (const ScenarioLine& line : *queue) {
            unused.push_back(&line);
        }
    }
    for (const ScenarioLine& line : returned_) {
        unused.push_back(&line);
    }
    // The lines come from several queues, so they are put back into the scenario's order.
    std::sort(unused.begin(), unused.end(), [](const ScenarioLine* a, const ScenarioLine* b) {
        return a->lineNumber < b->lineNumber;
    });
    if (!unused.empty()) {
        transcript_.Write("unused", {{"lines", LineList(unused)}});
    }
    transcript_.Write("exit", {{"code", exitCode}});
}

// ---- Time and the lines ----

DosDate HeadlessBackend::Today() {
    DosDate start = date_ ? *date_ : RealToday();
    // The day turns at midnight of virtual time, which is twelve hours after the start: with now_
    // at 43,200,000 ms the sum is 86,400,000, one whole day, and the date moves on by 1.
    return AddDays(start, static_cast<int>((kStartOfDayMs + now_) / kDayMs));
}

DosTime HeadlessBackend::TimeOfDay() {
    // With now_ at 3,723,450 the time since midnight is 46,923,450 ms, which gives 13:02:03 and 45
    // hundredths.
    std::int64_t ms = (kStartOfDayMs + now_) % kDayMs;
    return DosTime{static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                   static_cast<int>(ms / 1000 % 60), static_cast<int>(ms / 10 % 100)};
}

// Takes only lines for which IsAnswer holds: whatever is not an answer, save or print lands among
// the cancel-print lines.
void HeadlessBackend::Queue(const ScenarioLine& line) {
    switch (line.kind) {
        case LineKind::Answer:
            answers_.push_back(line);
            break;
        case LineKind::Save:
            saves_.push_back(line);
            break;
        case LineKind::Print:
            prints_.push_back(line);
            break;
        default:
            cancelPrints_.push_back(line);
            break;
    }
}

// Oldest first. An empty queue gives nullopt, which is an ordinary result for cancel-print; the
// other callers make sure beforehand that a line is there.
std::optional<ScenarioLine> HeadlessBackend::TakeQueued(std::deque<ScenarioLine>& queue) {
    if (queue.empty()) {
        return std::nullopt;
    }
    ScenarioLine line = queue.front();
    queue.pop_front();
    return line;
}

// Reads lines until one gives the program something to do, or until virtual time reaches the
// deadline. Without a deadline only input, an answered box or the closing after the last line ends
// the wait.
bool HeadlessBackend::WaitForInput(std::optional<DWORD> deadlineMs) {
    // A peek, or a timer already due: nothing is read ahead while the program is busy.
    if (deadlineMs && static_cast<LONG>(*deadlineMs - now_) <= 0) {
        return true;
    }
    for (;;) {
        if (waitUntil_) {
            // The deadline wins when it comes first or at the same moment. With a deadline of 500
            // and a wait until 800, time stops at 500 and waitUntil_ stays, so the next call
            // carries on with the remaining 300.
            if (deadlineMs && static_cast<LONG>(*deadlineMs - *waitUntil_) <= 0) {
                PassTime(*deadlineMs);  // the next timer fires on the way
                return true;
            }
            PassTime(*waitUntil_);
            waitUntil_.reset();
        }
        if (next_ >= scenario_.lines.size()) {
            return LinesEnded();
        }
        // next_ moves on before the line is carried out, so a dialog that asks for its answer
        // meanwhile starts reading at the line after this one.
        const ScenarioLine& line = scenario_.lines[next_++];
        if (IsAnswer(line.kind)) {
            Queue(line);
            // The box opened last gets the answer, as it is the one in front when boxes are
            // nested. Without an open box the answer stays queued for the next one, and reading
            // goes on.
            if (line.kind == LineKind::Answer && !unansweredBoxes_.empty()) {
                AnswerBox(unansweredBoxes_.back());
                return true;
            }
        } else if (line.kind == LineKind::Wait) {
            // Only notes the end of the wait; the next turn of the loop lets the time pass, so
            // that a timer due earlier can fire first.
            waitUntil_ = now_ + static_cast<DWORD>(line.number);
        } else if (line.kind == LineKind::Dump) {
            WriteDump();
        } else if (IsInput(line.kind)) {
            HWND active = ActiveTopLevel([this](HWND h) { return IsOwnWindow(h); });
            std::erase(unansweredBoxes_, active);  // this input answers it
            std::string fault = RunInputLine(line, active);
            if (!fault.empty()) {
                FailAt(line, fault);
            }
            return true;
        }
    }
}

// Virtual time runs ahead of the clock, except once programs are really started: they live in
// real time, so a wait for one of them (a program-group shell starting up) must really pass.
void HeadlessBackend::PassTime(DWORD until) {
    const LONG step = static_cast<LONG>(until - now_);
    if (execReal_ && step > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(step));
    }
    now_ = until;
}

HWND HeadlessBackend::OpenMessageBox() const {
    for (HWND hwnd : TopLevelWindows()) {
        if (DescribeWindow(hwnd).messageBox) {
            return hwnd;
        }
    }
    return nullptr;
}

bool HeadlessBackend::LinesEnded() {
    // An open box is never closed by guesswork: the answer could change what the program does
    // next, so the scenario has to give it.
    if (HWND box = OpenMessageBox()) {
        MessageBoxInfo info = DescribeWindow(box).messageBox.value_or(MessageBoxInfo{});
        Fail("missing answer for message box \"" + info.caption + "\": \"" + info.text + "\"");
    }
    if (!endWritten_) {
        transcript_.Write("end");
        endWritten_ = true;
    }
    HWND target = ActiveTopLevel([this](HWND h) { return IsOwnWindow(h); });
    if (!target) {
        Fail("the scenario has ended, the program still runs and has no window to close");
    }
    // Each call sends one Close and lets the program react. After five of them the sixth call
    // fails, which ends a run whose program keeps refusing to close.
    if (closesSent_ >= kMaxCloses) {
        Fail("the scenario has ended and the program did not end after " +
             std::to_string(kMaxCloses) + " Close commands to \"" + WindowName(target) + "\"");
    }
    ++closesSent_;
    if (!input::Close(target)) {
        Fail("the scenario has ended and \"" + WindowName(target) + "\" cannot be closed");
    }
    return true;
}

// On return the queue for this kind holds at least one line, so the callers may take from it
// unchecked. An answer queued earlier is used without reading ahead for one. Until the answer is
// found only other answers and dumps may come; any other line, even a wait, ends the run.
void HeadlessBackend::ReadAnswersFor(LineKind kind, const std::string& dialogName) {
    std::deque<ScenarioLine>& queue = kind == LineKind::Save ? saves_ : prints_;
    while (queue.empty()) {
        if (next_ >= scenario_.lines.size()) {
            Fail("missing answer for the " + std::string(DialogName(kind)) + " \"" + dialogName +
                 "\"");
        }
        const ScenarioLine& line = scenario_.lines[next_];
        if (IsAnswer(line.kind)) {
            Queue(line);
        } else if (line.kind == LineKind::Dump) {
            WriteDump();
        } else {
            FailAt(line,
                   "the " + std::string(DialogName(kind)) + " is open and takes only its answer (" +
                       (kind == LineKind::Save ? "save" : "print") + " ...) before this line");
        }
        ++next_;
    }
    // The answers right after it belong to what the dialog starts (a cancel-print for the job,
    // the boxes that follow): they are queued now, as they would have been had they come first.
    while (next_ < scenario_.lines.size() && IsAnswer(scenario_.lines[next_].kind)) {
        Queue(scenario_.lines[next_++]);
    }
}

void HeadlessBackend::WriteDump() {
    transcript_.Write("dump", DumpFields([this](HWND h) { return IsOwnWindow(h); }));
}

// ---- What the program shows ----

void HeadlessBackend::TextChanged(HWND hwnd) {
    if (!IsOwnWindow(hwnd) && !IsPartOfMessageBox(hwnd)) {
        transcript_.Write("text", TextEventFields(hwnd));
    }
}

void HeadlessBackend::VisibilityChanged(HWND hwnd) {
    if (!IsOwnWindow(hwnd) && !IsPartOfMessageBox(hwnd)) {
        transcript_.Write("show", ShowEventFields(hwnd));
    }
}

void HeadlessBackend::MessageBoxOpened(HWND box, const MessageBoxInfo&) {
    if (answers_.empty()) {
        // The lines that follow answer it: an `answer` line, or input to the active window.
        unansweredBoxes_.push_back(box);
        return;
    }
    AnswerBox(box);
}

// Needs a queued answer: both callers check or queue one first, and it is taken here without a
// test.
void HeadlessBackend::AnswerBox(HWND box) {
    std::erase(unansweredBoxes_, box);
    MessageBoxInfo info = DescribeWindow(box).messageBox.value_or(MessageBoxInfo{});
    std::optional<ScenarioLine> answer = TakeQueued(answers_);
    // The answer is the control id of the button, so an answer the box does not offer finds no
    // button and fails with the list of those it has.
    HWND button = GetDlgItem(box, answer->answer);
    if (!button || !input::Click(button)) {
        FailAt(*answer, "answer " + AnswerName(answer->answer) + ", but the message box \"" +
                            info.caption + "\": \"" + info.text + "\" has the buttons " +
                            MessageBoxButtonsName(info.type));
    }
}

void HeadlessBackend::MessageBoxClosed(HWND box, const MessageBoxInfo& info, int answer) {
    // A box can also close through plain input. Left in the list, its dead handle would catch the
    // next answer line.
    std::erase(unansweredBoxes_, box);
    transcript_.Write("messagebox", MessageBoxFields(info, answer));
}

SaveDialogAnswer HeadlessBackend::AskSaveFileName(const OPENFILENAME& request) {
    ReadAnswersFor(LineKind::Save, request.lpstrTitle ? request.lpstrTitle : "Save As");
    ScenarioLine line = *TakeQueued(saves_);
    SaveDialogAnswer answer;
    JsonValue::Object fields = SaveDialogFields(request);
    switch (line.choice) {
        case DialogChoice::Chosen:
            answer.kind = SaveDialogAnswer::Chosen;
            // The program gets the absolute path, while the transcript keeps the scenario's
            // spelling and so does not depend on the folder of the run.
            answer.linuxPath = Absolute(line.path);
            fields.emplace_back("result", "chosen");
            fields.emplace_back("path", line.path);
            break;
        case DialogChoice::Cancel:
            answer.kind = SaveDialogAnswer::Cancelled;
            fields.emplace_back("result", "cancel");
            break;
        case DialogChoice::Fail:
            answer.kind = SaveDialogAnswer::Failed;
            answer.extendedError = CDERR_DIALOGFAILURE;
            fields.emplace_back("result", "fail");
            break;
    }
    transcript_.Write("savedialog", std::move(fields));
    return answer;
}

PrintDialogAnswer HeadlessBackend::AskPrinter(const PRINTDLG& request) {
    ReadAnswersFor(LineKind::Print,
                   request.lpPrintTemplateName ? request.lpPrintTemplateName : "Print");
    ScenarioLine line = *TakeQueued(prints_);
    PrintDialogAnswer answer;
    JsonValue::Object fields = PrintDialogFields(request);
    switch (line.choice) {
        case DialogChoice::Chosen:
            answer.kind = PrintDialogAnswer::Chosen;
            answer.copies = static_cast<int>(line.number);
            // The cancel-print line is taken only when a printer is chosen; after a cancelled or
            // failed dialog it stays queued for a later job. With none queued the printer gets
            // nullopt.
            answer.printer =
                std::make_unique<RecordingPrinter>(*this, printer_, TakeQueued(cancelPrints_));
            fields.emplace_back("result", "chosen");
            fields.emplace_back("copies", line.number);
            break;
        case DialogChoice::Cancel:
            answer.kind = PrintDialogAnswer::Cancelled;
            fields.emplace_back("result", "cancel");
            break;
        case DialogChoice::Fail:
            answer.kind = PrintDialogAnswer::Failed;
            answer.extendedError = CDERR_DIALOGFAILURE;
            fields.emplace_back("result", "fail");
            break;
    }
    transcript_.Write("printdialog", std::move(fields));
    return answer;
}

// Looks for the program's own "printing" dialog: visible, modeless, made from a template and no
// message box. The first Cancel button found in such a dialog is clicked, and finding none fails
// the run.
void HeadlessBackend::PressPrintCancel(const ScenarioLine& line) {
    std::vector<HWND> windows = TopLevelWindows();
    for (HWND hwnd : windows) {
        WindowView view = DescribeWindow(hwnd);
        if (IsOwnWindow(hwnd) || view.templateName.empty() || view.modal || view.messageBox ||
            !view.visible) {
            continue;
        }
        for (HWND child : ChildWindows(hwnd)) {
            WindowView button = DescribeWindow(child);
            if ((button.kind == ControlKind::PushButton ||
                 button.kind == ControlKind::DefPushButton) &&
                MnemonicDisplayText(button.text) == "Cancel") {
                if (!input::Click(child)) {
                    FailAt(line,
                           "the Cancel button of \"" + view.templateName + "\" cannot take input");
                }
                return;
            }
        }
    }
    FailAt(line, "no modeless dialog with a Cancel button is shown after " +
                     std::to_string(line.number) + " printed chunks");
}

// ---- What leaves the program ----

void HeadlessBackend::ClipboardSet(UINT format, const std::string& bytes, DWORD blockSize) {
    transcript_.Write("clipboard", ClipboardFields(format, bytes, blockSize));
}

UINT HeadlessBackend::Exec(const std::string& commandLine, const std::string& dosDirectory) {
    transcript_.Write("exec", ExecFields(commandLine, dosDirectory));
    if (progman_ && !progman_->answering() && progmanMode_ == ProgmanMode::Starts &&
        StartsProgman(commandLine)) {
        progman_->Answer();
    }
    if (execReal_) {
        return desktop::RunCommandLine(commandLine, dosDirectory);
    }
    // By the WinExec convention a value above 31 means success.
    return 33;  // started, as far as the program can tell
}

BOOL HeadlessBackend::Help(const std::string& file, UINT command, DWORD data) {
    transcript_.Write("help", HelpFields(file, command, data));
    return TRUE;
}

// ---- The system ----

bool HeadlessBackend::AnotherCopyRunning(const std::string&) {
    // The name is ignored: the scenario's setting alone decides, whatever else runs on the
    // machine.
    return anotherCopy_;
}

POINT HeadlessBackend::DialogBaseUnits(const std::string&, int pointSize) {
    // 6 by 13 pixels for an 8-point font, in proportion for other sizes.
    int size = pointSize > 0 ? pointSize : 8;
    return POINT{std::max(1, static_cast<int>(std::lround(6.0 * size / 8))),
                 std::max(1, static_cast<int>(std::lround(13.0 * size / 8)))};
}

}  // namespace platform::headless
