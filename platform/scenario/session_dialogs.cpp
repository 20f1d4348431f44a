// The common dialogs of a scripted run: each is answered by the next save or print line, given
// to the backend's dialog as a person would, and recorded as a `savedialog` or `printdialog`.
#include "platform/dos.h"
#include "scenario/dialog_events.h"
#include "scenario/recording_printer.h"
#include "scenario/session.h"

namespace platform::scenario {
namespace {

const char* DialogName(LineKind kind) {
    return kind == LineKind::Save ? "Save As dialog" : "Print dialog";
}

// The answer's kind and the event's `result` for the line's choice (a chosen answer's own
// fields follow the result).
template <typename Answer>
void SetOutcome(DialogChoice choice, Answer* answer, JsonValue::Object* fields) {
    switch (choice) {
        case DialogChoice::Chosen:
            answer->kind = Answer::Chosen;
            fields->emplace_back("result", "chosen");
            break;
        case DialogChoice::Cancel:
            answer->kind = Answer::Cancelled;
            fields->emplace_back("result", "cancel");
            break;
        case DialogChoice::Fail:
            answer->kind = Answer::Failed;
            answer->extendedError = CDERR_DIALOGFAILURE;
            fields->emplace_back("result", "fail");
            break;
    }
}

}  // namespace

void Session::ReadAnswersFor(LineKind kind, const std::string& dialogName) {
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
    // the boxes that follow): they are queued now, as they would have been had they come first.
    while (next_ < scenario_.lines.size() && IsAnswer(scenario_.lines[next_].kind)) {
        Queue(scenario_.lines[next_++]);
    }
}

DialogPick Session::PickFor(LineKind kind, const std::string& dialogName,
                            std::optional<ScenarioLine>* taken) {
    ReadAnswersFor(kind, dialogName);
    *taken = TakeQueued(kind == LineKind::Save ? saves_ : prints_);
    DialogPick pick;
    pick.chosen = (*taken)->choice == DialogChoice::Chosen;
    if (pick.chosen && kind == LineKind::Save) {
        pick.linuxPath = ScenarioPath((*taken)->path);
    }
    if (pick.chosen && kind == LineKind::Print) {
        pick.copies = static_cast<int>((*taken)->number);
    }
    return pick;
}

SaveDialogAnswer Session::AskSaveFileName(const OPENFILENAME& request) {
    std::string title = request.lpstrTitle ? request.lpstrTitle : "Save As";
    std::optional<ScenarioLine> line;
    driver_.AnswerSaveDialog(request, [&] { return PickFor(LineKind::Save, title, &line); });
    SaveDialogAnswer answer;
    JsonValue::Object fields = SaveDialogFields(request);
    SetOutcome(line ? line->choice : DialogChoice::Cancel, &answer, &fields);
    if (answer.kind == SaveDialogAnswer::Chosen) {
        // The scenario's path is the answer, exactly as written.
        answer.linuxPath = ScenarioPath(line->path);
        fields.emplace_back("path", line->path);
    }
    transcript_.Write("savedialog", std::move(fields));
    return answer;
}

PrintDialogAnswer Session::AskPrinter(const PRINTDLG& request) {
    std::string name = request.lpPrintTemplateName ? request.lpPrintTemplateName : "Print";
    std::optional<ScenarioLine> line;
    std::optional<PrintDialogAnswer> unshown =
        driver_.AnswerPrintDialog(request, [&] { return PickFor(LineKind::Print, name, &line); });
    if (unshown) {
        return std::move(*unshown);  // the dialog could not be shown (its template is missing)
    }
    PrintDialogAnswer answer;
    JsonValue::Object fields = PrintDialogFields(request);
    SetOutcome(line ? line->choice : DialogChoice::Cancel, &answer, &fields);
    if (answer.kind == PrintDialogAnswer::Chosen) {
        answer.copies = static_cast<int>(line->number);
        answer.printer =
            std::make_unique<RecordingPrinter>(*this, printer_, TakeQueued(cancelPrints_));
        fields.emplace_back("copies", line->number);
    }
    transcript_.Write("printdialog", std::move(fields));
    return answer;
}

void Session::PressPrintCancel(const ScenarioLine& line) {
    for (HWND hwnd : TopLevelWindows()) {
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
                if (!driver_.PressButton(child)) {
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

}  // namespace platform::scenario
