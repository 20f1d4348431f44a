/*
 * Runs a program on real Qt windows while a scenario plays the person at the desk, and writes what
 * happens to a transcript. Create reads the scenario, Start applies its leading settings, and
 * WaitForInput carries out further lines from next_ on whenever the program waits. Answers stay in
 * queues until a box or dialog takes them; ReadAnswersFor reads on in the same list of lines for a
 * Save As or Print dialog. Once the lines are used up, LinesEnded closes windows, and ProgramEnded
 * records what was left over. An error found while the scenario runs ends the process through
 * Fail.
 */
#include "scenario_backend.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "headless/dialog_events.h"
#include "headless/progman_standin.h"
#include "headless/scripted_input.h"
#include "headless/window_events.h"
#include "message_box_window.h"
#include "platform/dos.h"
#include "real_input.h"
#include "window_bridge.h"
#include "window_picture.h"

namespace platform::qt {
namespace {

using headless::DialogChoice;
using headless::JsonValue;
using headless::LineKind;
using headless::ScenarioLine;

// The status of a run that ends in a scenario error, as headless.
constexpr int kScenarioErrorStatus = 70;
// Closing as a person would is tried this often before the run counts as stuck.
constexpr int kMaxCloses = 5;

JsonValue LineList(const std::vector<const ScenarioLine*>& lines) {
    JsonValue::Array list;
    for (const ScenarioLine* line : lines) {
        list.emplace_back(JsonValue::Object{{"line", line->lineNumber}, {"text", line->source}});
    }
    return JsonValue(std::move(list));
}

bool StartsProgman(const std::string& commandLine) {
    std::string word = commandLine.substr(0, commandLine.find(' '));
    std::size_t slash = word.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? word : word.substr(slash + 1);
    for (char& c : name) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return name == "progman.exe" || name == "progman";
}

const char* DialogName(LineKind kind) {
    return kind == LineKind::Save ? "Save As dialog" : "Print dialog";
}

}  // namespace

// Relative paths count from the directory that is current at the time of the call. The ".." steps
// are resolved in the text alone, without looking at the disk: "a/../b.png" in /tmp gives
// "/tmp/b.png". If no absolute path can be made, the path comes back as given.
std::string ScenarioPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

ScenarioBackend::ScenarioBackend(int& argc, char** argv, bool offscreen,
                                 headless::Scenario scenario,
                                 std::unique_ptr<headless::Transcript> transcript)
    : QtBackend(argc, argv, offscreen),
      scenario_(std::move(scenario)),
      transcript_(std::move(transcript)) {}

ScenarioBackend::~ScenarioBackend() = default;

// The transcript is opened before the scenario, so that a scenario that cannot be read or parsed
// is reported there; only a transcript that does not open has to be reported on stderr.
std::unique_ptr<Backend> ScenarioBackend::Create(int& argc, char** argv, bool offscreen) {
    const char* script = std::getenv("TALLIMO_SCRIPT");
    const char* transcriptPath = std::getenv("TALLIMO_TRANSCRIPT");
    std::string openError;
    auto transcript = headless::Transcript::Open(transcriptPath ? transcriptPath : "", &openError);
    if (!transcript) {
        std::fprintf(stderr, "%s\n", openError.c_str());
        std::exit(kScenarioErrorStatus);
    }
    std::ifstream file(script, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file passes this test: inserting no characters sets the fail bit of `text`, not of
    // `file`, and ReadScenario gets "".
    if (!file) {
        transcript->Write("error",
                          {{"message", std::string("cannot read the scenario ") + script}});
        std::exit(kScenarioErrorStatus);
    }
    headless::ReadResult read = headless::ReadScenario(text.str());
    if (read.error) {
        transcript->Write("error", {{"message", *read.error}});
        std::exit(kScenarioErrorStatus);
    }
    return std::make_unique<ScenarioBackend>(argc, argv, offscreen, std::move(read.scenario),
                                             std::move(transcript));
}

// Does not return, and callers such as LinesEnded rely on that. _Exit runs no destructors or exit
// handlers, so the program's windows are not taken down on the way; stdout has to be flushed by
// hand for the same reason.
void ScenarioBackend::Fail(const std::string& message) {
    transcript_->Write("error", {{"message", message}});
    std::fflush(stdout);
    std::_Exit(kScenarioErrorStatus);
}

void ScenarioBackend::FailAt(const ScenarioLine& line, const std::string& message) {
    Fail("line " + std::to_string(line.lineNumber) + ": " + message);
}

bool ScenarioBackend::IsOwnWindow(HWND hwnd) const {
    return progman_ != nullptr && progman_->window() == hwnd;
}

// ---- Start and end ----

// Once this backend is core's: the program-group stand-in is a window of core.
void ScenarioBackend::Start() {
    // Both WaitForInput and AnotherCopyRunning call this, whichever comes first. The flag is set
    // before the work, so a call made during the work returns at once.
    if (started_) {
        return;
    }
    started_ = true;
    for (const ScenarioLine& line : scenario_.lines) {
        if (line.kind == LineKind::Progman) {
            progmanMode_ = line.progman;
        }
    }
    if (progmanMode_ != headless::ProgmanMode::Absent) {
        progman_ = std::make_unique<headless::ProgmanStandIn>(
            *transcript_, progmanMode_ == headless::ProgmanMode::Running);
    }
    // Must come before the settings: a `Fail` line among them injects a fault, which clearing
    // afterwards would remove.
    ClearFaults();
    // Stops at the first line that is no setting and leaves next_ on it, where WaitForInput goes
    // on.
    while (next_ < scenario_.lines.size() && headless::IsSetting(scenario_.lines[next_].kind)) {
        ApplySetting(scenario_.lines[next_++]);
    }
}

void ScenarioBackend::ApplySetting(const ScenarioLine& line) {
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
            DriveSetting setting = line.drive;
            // The root is made absolute on a copy of the setting, so the drive stays put if the
            // current directory changes later. The error_code overload makes a missing root end in
            // FailAt instead of an exception.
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
            break;
        default:
            break;
    }
}

// Everything from next_ on was not reached; whatever is still queued was read but not used. The
// two are written as separate events, each only if it has lines, and "exit" comes last.
void ScenarioBackend::ProgramEnded(int exitCode) {
    std::vector<const ScenarioLine*> unrun;
    for (std::size_t i = next_; i < scenario_.lines.size(); ++i) {
        unrun.push_back(&scenario_.lines[i]);
    }
    if (!unrun.empty()) {
        transcript_->Write("unrun", {{"lines", LineList(unrun)}});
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
    std::sort(unused.begin(), unused.end(), [](const ScenarioLine* a, const ScenarioLine* b) {
        return a->lineNumber < b->lineNumber;
    });
    if (!unused.empty()) {
        transcript_->Write("unused", {{"lines", LineList(unused)}});
    }
    transcript_->Write("exit", {{"code", exitCode}});
}

// ---- The lines ----

DosDate ScenarioBackend::Today() {
    return date_ ? *date_ : QtBackend::Today();
}

// Callers check IsAnswer first, since any kind not named here lands among the cancel-print lines.
void ScenarioBackend::Queue(const ScenarioLine& line) {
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

std::optional<ScenarioLine> ScenarioBackend::TakeQueued(std::deque<ScenarioLine>& queue) {
    if (queue.empty()) {
        return std::nullopt;
    }
    ScenarioLine line = queue.front();
    queue.pop_front();
    return line;
}

// Returns true once input was given, a box was answered or the deadline came, so that the caller
// can look again. Lines that give the program nothing, such as a dump or an answer kept for later,
// do not end the loop.
bool ScenarioBackend::WaitForInput(std::optional<DWORD> deadlineMs) {
    Start();
    if (TakePendingInput()) {
        return true;
    }
    if (deadlineMs && *deadlineMs <= NowMs()) {
        return true;
    }
    for (;;) {
        // A wait can outlast one call. With a wait until 1500 and a deadline of 1200, this runs to
        // 1200 and returns with waitUntil_ still set; the next call takes up the rest before
        // reading another line.
        if (waitUntil_) {
            // Time passes for real; the program's timers fire on the way.
            if (deadlineMs && *deadlineMs <= *waitUntil_) {
                RunUntil(deadlineMs);
                return true;
            }
            RunUntil(waitUntil_);
            waitUntil_.reset();
        }
        if (next_ >= scenario_.lines.size()) {
            return LinesEnded();
        }
        // next_ moves on before the line is carried out, so whatever reads lines in the meantime,
        // such as ReadAnswersFor for a dialog this input opens, starts at the following one.
        const ScenarioLine& line = scenario_.lines[next_++];
        if (headless::IsAnswer(line.kind)) {
            Queue(line);
            // With boxes on top of each other, the one opened last is answered first.
            if (line.kind == LineKind::Answer && !unansweredBoxes_.empty()) {
                AnswerBox(unansweredBoxes_.back());
                return true;
            }
        } else if (line.kind == LineKind::Wait) {
            // Only notes the end of the wait; the next turn of the loop lets the time pass.
            waitUntil_ = NowMs() + static_cast<DWORD>(line.number);
        } else if (line.kind == LineKind::Dump) {
            WriteDump();
        } else if (line.kind == LineKind::Screenshot) {
            Screenshot(line);
        } else if (headless::IsInput(line.kind)) {
            HWND active = headless::ActiveTopLevel([this](HWND h) { return IsOwnWindow(h); });
            std::erase(unansweredBoxes_, active);  // this input answers it
            MessageBoxWindow* box = nullptr;
            // The box is handed on only if it is the active window; otherwise the input goes to
            // the widgets of `active`.
            if (MessageBoxWindow* open = OpenMessageBox(); open && open->box() == active) {
                box = open;
            }
            std::string fault = GiveRealInput(line, active, bridge(), box);
            if (!fault.empty()) {
                FailAt(line, fault);
            }
            return true;
        }
    }
}

// Called each time the program waits with no lines left, and sends one Close per call, so the
// program can react in between, for instance by asking whether to save. Such a box would then be a
// missing answer and end the run. After five Closes the sixth call fails.
bool ScenarioBackend::LinesEnded() {
    if (MessageBoxWindow* box = OpenMessageBox()) {
        MessageBoxInfo info = DescribeWindow(box->box()).messageBox.value_or(MessageBoxInfo{});
        Fail("missing answer for message box \"" + info.caption + "\": \"" + info.text + "\"");
    }
    // This function runs once per Close, but "end" belongs in the transcript once.
    if (!endWritten_) {
        transcript_->Write("end");
        endWritten_ = true;
    }
    HWND target = headless::ActiveTopLevel([this](HWND h) { return IsOwnWindow(h); });
    if (!target) {
        Fail("the scenario has ended, the program still runs and has no window to close");
    }
    if (closesSent_ >= kMaxCloses) {
        Fail("the scenario has ended and the program did not end after " +
             std::to_string(kMaxCloses) + " Close commands to \"" + headless::WindowName(target) +
             "\"");
    }
    ++closesSent_;
    // As a person closes it: the system menu's Close of the window.
    if (!input::Close(target)) {
        Fail("the scenario has ended and \"" + headless::WindowName(target) +
             "\" cannot be closed");
    }
    return true;
}

void ScenarioBackend::WriteDump() {
    transcript_->Write("dump", headless::DumpFields([this](HWND h) { return IsOwnWindow(h); }));
}

void ScenarioBackend::Screenshot(const ScenarioLine& line) {
    // What a person looks at: an open box or common dialog, else the active window.
    QWidget* window = QApplication::activeModalWidget();
    // An open message box wins over whatever modal widget Qt reports.
    if (MessageBoxWindow* box = OpenMessageBox()) {
        window = box;
    }
    if (window == nullptr) {
        HWND active = headless::ActiveTopLevel([this](HWND h) { return IsOwnWindow(h); });
        window = bridge().WidgetOf(active);
    }
    if (window == nullptr) {
        FailAt(line, "no window is shown to take a picture of");
    }
    // Lets outstanding layout and paint events finish, so the picture shows the current state;
    // user input is held back so that it cannot change the window now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QImage picture = PictureOf(window);
    if (picture.isNull() ||
        !picture.save(QFile::decodeName(ScenarioPath(line.path).c_str()), "PNG")) {
        FailAt(line, "cannot write the picture " + line.path);
    }
}

// ---- What the program shows ----

void ScenarioBackend::TextChanged(HWND hwnd) {
    // A message box's parts are left out because the box gets one event of its own when it closes.
    if (!IsOwnWindow(hwnd) && !headless::IsPartOfMessageBox(hwnd)) {
        transcript_->Write("text", headless::TextEventFields(hwnd));
    }
    QtBackend::TextChanged(hwnd);
}

void ScenarioBackend::VisibilityChanged(HWND hwnd) {
    if (!IsOwnWindow(hwnd) && !headless::IsPartOfMessageBox(hwnd)) {
        transcript_->Write("show", headless::ShowEventFields(hwnd));
    }
    QtBackend::VisibilityChanged(hwnd);
}

// The base class is told first, because AnswerBox needs OpenMessageBox to return this very box. An
// answer queued earlier is used at once.
void ScenarioBackend::MessageBoxOpened(HWND box, const MessageBoxInfo& info) {
    QtBackend::MessageBoxOpened(box, info);
    if (answers_.empty()) {
        // The lines that follow answer it: an `answer` line, or input to the active window.
        unansweredBoxes_.push_back(box);
        return;
    }
    AnswerBox(box);
}

// Presses the real button of the first queued answer.
void ScenarioBackend::AnswerBox(HWND box) {
    // Expects at least one queued answer, which both callers make sure of. The answer is used up
    // even if its button turns out to be missing or disabled, and that ends the run.
    std::erase(unansweredBoxes_, box);
    MessageBoxInfo info = DescribeWindow(box).messageBox.value_or(MessageBoxInfo{});
    std::optional<ScenarioLine> answer = TakeQueued(answers_);
    MessageBoxWindow* window = OpenMessageBox();
    QPushButton* button =
        window && window->box() == box ? window->buttonFor(answer->answer) : nullptr;
    if (button == nullptr || !button->isEnabled()) {
        FailAt(*answer, "answer " + headless::AnswerName(answer->answer) +
                            ", but the message box \"" + info.caption + "\": \"" + info.text +
                            "\" has the buttons " + headless::MessageBoxButtonsName(info.type));
    }
    PressButton(button);
}

// Recorded on closing, when the answer is known. The box is also dropped from the unanswered ones
// here, so a later answer line cannot be aimed at a box that is gone.
void ScenarioBackend::MessageBoxClosed(HWND box, const MessageBoxInfo& info, int answer) {
    std::erase(unansweredBoxes_, box);
    transcript_->Write("messagebox", headless::MessageBoxFields(info, answer));
    QtBackend::MessageBoxClosed(box, info, answer);
}

// Reads ahead until the queue for this dialog has a line. Given dump, save, answer, click, it
// writes the dump, queues the save and the answer, and leaves next_ on the click for WaitForInput.
// Lines that are neither answers, dumps nor screenshots fail here, as the open dialog could not
// take them.
void ScenarioBackend::ReadAnswersFor(LineKind kind, const std::string& dialogName) {
    std::deque<ScenarioLine>& queue = kind == LineKind::Save ? saves_ : prints_;
    while (queue.empty()) {
        if (next_ >= scenario_.lines.size()) {
            Fail("missing answer for the " + std::string(DialogName(kind)) + " \"" + dialogName +
                 "\"");
        }
        const ScenarioLine& line = scenario_.lines[next_];
        if (headless::IsAnswer(line.kind)) {
            Queue(line);
        } else if (line.kind == LineKind::Dump) {
            WriteDump();
        } else if (line.kind == LineKind::Screenshot) {
            Screenshot(line);
        } else {
            FailAt(line,
                   "the " + std::string(DialogName(kind)) + " is open and takes only its answer (" +
                       (kind == LineKind::Save ? "save" : "print") + " ...) before this line");
        }
        ++next_;
    }
    // The answers right after it belong to what the dialog starts (a cancel-print for the job,
    // the boxes that follow): they are queued now, as the headless backend does.
    while (next_ < scenario_.lines.size() && headless::IsAnswer(scenario_.lines[next_].kind)) {
        Queue(scenario_.lines[next_++]);
    }
}

// ---- What leaves the program ----

void ScenarioBackend::ClipboardSet(UINT format, const std::string& bytes, DWORD blockSize) {
    transcript_->Write("clipboard", headless::ClipboardFields(format, bytes, blockSize));
    QtBackend::ClipboardSet(format, bytes, blockSize);
}

UINT ScenarioBackend::Exec(const std::string& commandLine, const std::string& dosDirectory) {
    transcript_->Write("exec", headless::ExecFields(commandLine, dosDirectory));
    if (progman_ && !progman_->answering() && progmanMode_ == headless::ProgmanMode::Starts &&
        StartsProgman(commandLine)) {
        progman_->Answer();
    }
    if (execReal_) {
        return QtBackend::Exec(commandLine, dosDirectory);
    }
    return 33;  // started, as far as the program can tell
}

// The program is told that help opened, whatever the base class returns, so a run does not depend
// on the desktop's help viewer.
BOOL ScenarioBackend::Help(const std::string& file, UINT command, DWORD data) {
    transcript_->Write("help", headless::HelpFields(file, command, data));
    QtBackend::Help(file, command, data);
    return TRUE;
}

bool ScenarioBackend::AnotherCopyRunning(const std::string&) {
    // The program may ask this before it first waits for input, when the settings have not been
    // applied yet.
    Start();
    return anotherCopy_;
}

}  // namespace platform::qt
