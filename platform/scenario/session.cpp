/*
 * Plays the lines of a scenario to the running program and records what the program shows and
 * sends out. Start applies the leading settings; from there WaitForInput moves next_ through the
 * remaining lines, queuing answers and handing input to the driver, until the program has
 * something to handle. Message boxes and answer lines meet through answers_ and unansweredBoxes_,
 * whichever side comes first. Finish reports the lines that were not reached and the answers
 * nobody took. Events also go on to the driver's display when it has one. A fault in the scenario
 * ends the process through Fail.
 */
#include "scenario/session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/dos.h"
#include "platform/text.h"
#include "scenario/dialog_events.h"
#include "scenario/input_lines.h"
#include "scenario/progman_standin.h"
#include "scenario/window_events.h"

namespace platform::scenario {
namespace {

// Closing as a person would is tried this often before the run counts as stuck.
constexpr int kMaxCloses = 5;

// Gives one object per line with its number and source text, in the order of the list; Finish uses
// it for both of its reports.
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
    // The colon counts as a separator too, so C:PROGMAN.EXE yields PROGMAN.EXE just as a full path
    // does.
    std::size_t slash = word.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? word : word.substr(slash + 1);
    return EqualsNoCase(name, "progman.exe") || EqualsNoCase(name, "progman");
}

HWND OpenMessageBox() {
    for (HWND hwnd : TopLevelWindows()) {
        if (DescribeWindow(hwnd).messageBox) {
            return hwnd;
        }
    }
    return nullptr;
}

}  // namespace

namespace {

// The working directory the program started in. A scenario's relative paths are in it, also
// while the system's Save As has moved the current directory to the folder it shows.
std::filesystem::path& StartDirectory() {
    static std::filesystem::path start;
    return start;
}

}  // namespace

// Makes a path absolute against the start directory; an absolute path replaces the base. With the
// start directory /home/u, `out/../a.png` becomes /home/u/a.png. The `..` is resolved on the text
// alone, so the file need not exist yet, and symbolic links are not followed. If the current
// directory is needed but cannot be read, the path comes back unchanged.
std::string ScenarioPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path base =
        StartDirectory().empty() ? std::filesystem::current_path(error) : StartDirectory();
    if (error) {
        return path;
    }
    return (base / path).lexically_normal().string();
}

Session::Session(Scenario scenario, Transcript& transcript, Driver& driver,
                 std::function<void(int status)> terminate)
    : scenario_(std::move(scenario)),
      transcript_(transcript),
      driver_(driver),
      terminate_(std::move(terminate)) {
    std::error_code ignored;
    // Has to be read before the program runs and can change the current directory. The value is
    // shared by the whole process, so a newly built session replaces it.
    StartDirectory() = std::filesystem::current_path(ignored);
    // A transcript that cannot be written leaves no record of the run: that is a scenario
    // error too, told where it can still be read.
    transcript_.OnWriteFailure([this](const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        if (terminate_) {
            terminate_(kScenarioErrorStatus);
        }
        std::_Exit(kScenarioErrorStatus);
    });
}

Session::~Session() {
    // The handler holds a pointer to this session, while the transcript is only borrowed and lives
    // on, so it must be taken out here.
    transcript_.OnWriteFailure({});
}

// Never returns normally: if terminate_ is absent or comes back, _Exit follows. Callers depend on
// this and go on after the call as if the fault could not have happened.
void Session::Fail(const std::string& message) {
    transcript_.Write("error", {{"message", message}});
    // _Exit does not flush the C streams, so buffered standard output would be lost without this.
    std::fflush(stdout);
    if (terminate_) {
        terminate_(kScenarioErrorStatus);
    }
    std::_Exit(kScenarioErrorStatus);
}

void Session::FailAt(const ScenarioLine& line, const std::string& message) {
    Fail("line " + std::to_string(line.lineNumber) + ": " + message);
}

bool Session::IsOwnWindow(HWND hwnd) const {
    return progman_ != nullptr && progman_->window() == hwnd;
}

// ---- Start and finish ----

void Session::Start() {
    // RunScripted, WaitForInput and AnotherCopyRunning all call Start. The flag is set before the
    // work begins, so a call that arrives during it returns at once.
    if (started_) {
        return;
    }
    started_ = true;
    // Looks through the whole scenario, not just the settings, so an impossible screenshot fails
    // before the program has done anything. If there are several progman lines, the last one
    // counts.
    for (const ScenarioLine& line : scenario_.lines) {
        if (line.kind == LineKind::Screenshot && !driver_.TakesScreenshots()) {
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
    ClearFaults();
    // Stops at the first line that is no setting and leaves next_ there, which is where
    // WaitForInput takes up.
    while (next_ < scenario_.lines.size() && IsSetting(scenario_.lines[next_].kind)) {
        ApplySetting(scenario_.lines[next_++]);
    }
}

void Session::ApplySetting(const ScenarioLine& line) {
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
            // Works on a copy, so the line in the scenario keeps its root as written.
            DriveSetting setting = line.drive;
            if (setting.root) {
                setting.root = ScenarioPath(*setting.root);
                std::error_code error;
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
                                         : std::optional<std::string>(ScenarioPath(line.path)));
            break;
        case LineKind::Printer:
            printer_ = line.printer;
            break;
        case LineKind::Fail:
            InjectFault(line.text, static_cast<int>(line.number));
            break;
        case LineKind::ExecReal:
            execReal_ = true;
            driver_.StartProgramsForReal();
            break;
        default:
            break;  // progman was read by Start
    }
}

// Everything from next_ on was never reached. Answers still queued, and the lines in returned_,
// were read but not used. Each report is written only if it has lines, and the exit event comes
// last.
void Session::Finish(int exitCode) {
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
    // The lines were gathered queue by queue, so sorting by number puts them back in the order of
    // the scenario.
    std::sort(unused.begin(), unused.end(), [](const ScenarioLine* a, const ScenarioLine* b) {
        return a->lineNumber < b->lineNumber;
    });
    if (!unused.empty()) {
        transcript_.Write("unused", {{"lines", LineList(unused)}});
    }
    transcript_.Write("exit", {{"code", exitCode}});
}

// ---- The lines ----

void Session::Queue(const ScenarioLine& line) {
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
            // Takes cancel-print without naming it. WaitForInput passes only kinds that IsAnswer
            // accepts, and a new kind of answer needs its own case or it would land here.
            cancelPrints_.push_back(line);
            break;
    }
}

std::optional<ScenarioLine> Session::TakeQueued(std::deque<ScenarioLine>& queue) {
    if (queue.empty()) {
        return std::nullopt;
    }
    ScenarioLine line = queue.front();
    queue.pop_front();
    return line;
}

HWND Session::ActiveWindow() const {
    return ActiveTopLevel([this](HWND h) { return IsOwnWindow(h); });
}

// Returns true when the program should look again for messages or timers; a scenario fault does
// not return. Without a deadline, only input, an answer or the end of the lines stops the loop.
// Dumps, screenshots and queued answers are worked off on the way.
bool Session::WaitForInput(std::optional<DWORD> deadlineMs) {
    Start();
    // What the backend has received comes first; then a peek, or a timer already due: nothing
    // is read ahead while the program is busy.
    if (driver_.TakePendingInput()) {
        return true;
    }
    // The difference is taken as signed so that the comparison survives the wrap of the
    // millisecond clock: a deadline of 0x10 seen at 0xFFFFFFF0 is 32 ms ahead, not long past.
    if (deadlineMs && static_cast<LONG>(*deadlineMs - NowMs()) <= 0) {
        return true;
    }
    for (;;) {
        if (waitUntil_) {
            // Example: `wait 500` begun at 1000 sets waitUntil_ to 1500. With a timer due at 1200,
            // time moves to 1200 and waitUntil_ stays, so the next call continues with the
            // remaining 300 ms. A timer due exactly at 1500 also goes first.
            if (deadlineMs && static_cast<LONG>(*deadlineMs - *waitUntil_) <= 0) {
                driver_.PassTime(*deadlineMs);  // the next timer fires on the way
                return true;
            }
            driver_.PassTime(*waitUntil_);
            waitUntil_.reset();
        }
        if (next_ >= scenario_.lines.size()) {
            return LinesEnded();
        }
        // next_ moves on before the line is carried out. A call that comes back in here while the
        // line runs then reads the following line instead of repeating this one.
        const ScenarioLine& line = scenario_.lines[next_++];
        if (IsAnswer(line.kind)) {
            Queue(line);
            // The line is queued even when a box is waiting, because AnswerBox takes its answer
            // from the queue. The box opened last is answered first.
            if (line.kind == LineKind::Answer && !unansweredBoxes_.empty()) {
                AnswerBox(unansweredBoxes_.back());
                return true;
            }
        } else if (line.kind == LineKind::Wait) {
            // Only notes when the wait ends. The top of the loop passes the time, so that timers
            // falling within it can fire.
            waitUntil_ = NowMs() + static_cast<DWORD>(line.number);
        } else if (line.kind == LineKind::Dump) {
            WriteDump();
        } else if (line.kind == LineKind::Screenshot) {
            Screenshot(line);
        } else if (IsInput(line.kind)) {
            RunInput(line);
            return true;
        }
    }
}

void Session::RunInput(const ScenarioLine& line) {
    HWND active = ActiveWindow();
    // Once the box is off the list, a later `answer` line stays queued for the next box instead of
    // pressing a button in this one.
    std::erase(unansweredBoxes_, active);  // this input answers it
    if (!active) {
        FailAt(line, "no window takes input");
    }
    HWND control = nullptr;
    // Key and close act on the active window itself and name no control, so there is nothing to
    // check and control stays null.
    if (line.kind != LineKind::Key && line.kind != LineKind::Close) {
        std::string fault = CheckControl(line, active, &control);
        if (!fault.empty()) {
            FailAt(line, fault);
        }
    }
    std::string fault = driver_.RunInputLine(line, active, control);
    if (!fault.empty()) {
        FailAt(line, fault);
    }
}

// Winds the program down once the lines are used up. Each call sends one Close to the active
// window and returns, so the program can react; a dialog over a main window may thus take two
// calls. closesSent_ is never reset here, so the limit of five covers all windows together, and a
// sixth attempt fails the run.
bool Session::LinesEnded() {
    // An open box is an error rather than one more window to close, since no line is left that
    // could answer it.
    if (HWND box = OpenMessageBox()) {
        MessageBoxInfo info = DescribeWindow(box).messageBox.value_or(MessageBoxInfo{});
        Fail("missing answer for message box \"" + info.caption + "\": \"" + info.text + "\"");
    }
    if (!endWritten_) {
        transcript_.Write("end");
        endWritten_ = true;
    }
    HWND target = ActiveWindow();
    if (!target) {
        Fail("the scenario has ended, the program still runs and has no window to close");
    }
    if (closesSent_ >= kMaxCloses) {
        Fail("the scenario has ended and the program did not end after " +
             std::to_string(kMaxCloses) + " Close commands to \"" + WindowName(target) + "\"");
    }
    ++closesSent_;
    // As a person closes it: the system menu's Close of the window.
    if (!input::Close(target)) {
        Fail("the scenario has ended and \"" + WindowName(target) + "\" cannot be closed");
    }
    return true;
}

void Session::WriteDump() {
    transcript_.Write("dump", DumpFields([this](HWND h) { return IsOwnWindow(h); }));
}

void Session::Screenshot(const ScenarioLine& line) {
    switch (driver_.Screenshot(ScenarioPath(line.path), ActiveWindow())) {
        case Picture::Taken:
            break;
        // This case and the next need no break, because FailAt does not return.
        case Picture::NothingShown:
            FailAt(line, "no window is shown to take a picture of");
        case Picture::NotWritten:
            FailAt(line, "cannot write the picture " + line.path);
    }
}

// ---- What the program shows ----

void Session::WindowCreated(HWND hwnd) {
    if (Backend* display = driver_.Display()) {
        display->WindowCreated(hwnd);
    }
}

void Session::WindowDestroyed(HWND hwnd) {
    if (Backend* display = driver_.Display()) {
        display->WindowDestroyed(hwnd);
    }
}

void Session::TextChanged(HWND hwnd) {
    if (!IsOwnWindow(hwnd) && !IsPartOfMessageBox(hwnd)) {
        transcript_.Write("text", TextEventFields(hwnd));
    }
    if (Backend* display = driver_.Display()) {
        display->TextChanged(hwnd);
    }
}

void Session::VisibilityChanged(HWND hwnd) {
    if (!IsOwnWindow(hwnd) && !IsPartOfMessageBox(hwnd)) {
        transcript_.Write("show", ShowEventFields(hwnd));
    }
    if (Backend* display = driver_.Display()) {
        display->VisibilityChanged(hwnd);
    }
}

void Session::StateChanged(HWND hwnd) {
    if (Backend* display = driver_.Display()) {
        display->StateChanged(hwnd);
    }
}

void Session::MessageBoxOpened(HWND box, const MessageBoxInfo& info) {
    // The display must hear of the box first, since AnswerBox may press one of its buttons before
    // this method ends.
    if (Backend* display = driver_.Display()) {
        display->MessageBoxOpened(box, info);
    }
    if (answers_.empty()) {
        // The lines that follow answer it: an `answer` line, or input to the active window.
        unansweredBoxes_.push_back(box);
        return;
    }
    AnswerBox(box);
}

// Needs a queued answer, because the result of TakeQueued is used without a test. MessageBoxOpened
// checks the queue beforehand, and WaitForInput has just added a line to it.
void Session::AnswerBox(HWND box) {
    std::erase(unansweredBoxes_, box);
    MessageBoxInfo info = DescribeWindow(box).messageBox.value_or(MessageBoxInfo{});
    std::optional<ScenarioLine> answer = TakeQueued(answers_);
    // Fails when the box lacks the button asked for, such as `answer Yes` for a box with only OK.
    // The message names the buttons it does have.
    if (!driver_.PressBoxButton(box, answer->answer)) {
        FailAt(*answer, "answer " + AnswerName(answer->answer) + ", but the message box \"" +
                            info.caption + "\": \"" + info.text + "\" has the buttons " +
                            MessageBoxButtonsName(info.type));
    }
}

void Session::MessageBoxClosed(HWND box, const MessageBoxInfo& info, int answer) {
    // A box may also close without an `answer` line. Left on the list, it would draw the next
    // answer to a window that is gone.
    std::erase(unansweredBoxes_, box);
    // Written on closing because the answer is known only now; of two nested boxes, the inner one
    // is therefore recorded first.
    transcript_.Write("messagebox", MessageBoxFields(info, answer));
    if (Backend* display = driver_.Display()) {
        display->MessageBoxClosed(box, info, answer);
    }
}

// ---- What leaves the program ----

void Session::ClipboardSet(UINT format, const std::string& bytes, DWORD blockSize) {
    transcript_.Write("clipboard", ClipboardFields(format, bytes, blockSize));
    if (Backend* display = driver_.Display()) {
        display->ClipboardSet(format, bytes, blockSize);
    }
}

UINT Session::Exec(const std::string& commandLine, const std::string& dosDirectory) {
    transcript_.Write("exec", ExecFields(commandLine, dosDirectory));
    if (progman_ && !progman_->answering() && progmanMode_ == ProgmanMode::Starts &&
        StartsProgman(commandLine)) {
        progman_->Answer();
    }
    if (execReal_) {
        return driver_.ExecReal(commandLine, dosDirectory);
    }
    // To a caller of WinExec, values above 31 mean success.
    return 33;  // started, as far as the program can tell
}

BOOL Session::Help(const std::string& file, UINT command, DWORD data) {
    transcript_.Write("help", HelpFields(file, command, data));
    if (Backend* display = driver_.Display()) {
        display->Help(file, command, data);
    }
    // The program is told that help was shown even when there is no display to show it.
    return TRUE;
}

// ---- The system ----

bool Session::AnotherCopyRunning(const std::string&) {
    // The answer depends on a setting, so the settings must have been applied first; after an
    // earlier Start this call does nothing.
    Start();
    return anotherCopy_;
}

POINT Session::DialogBaseUnits(const std::string& fontName, int pointSize) {
    Backend* display = driver_.Display();
    return display ? display->DialogBaseUnits(fontName, pointSize)
                   : driver_.DialogBaseUnits(fontName, pointSize);
}

POINT Session::ScreenSize() {
    Backend* display = driver_.Display();
    // The qualified call reaches the base class's default size; an unqualified one would call this
    // method again without end.
    return display ? display->ScreenSize() : Backend::ScreenSize();
}

}  // namespace platform::scenario
