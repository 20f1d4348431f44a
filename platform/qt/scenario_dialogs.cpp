// The common dialogs of a scenario run: shown for real, answered through their buttons by the
// scenario's save and print lines, recorded as the headless backend records them.
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "common_dialogs.h"
#include "headless/dialog_events.h"
#include "real_input.h"
#include "scenario_backend.h"
#include "scenario_printer.h"
#include "window_bridge.h"

namespace platform::qt {
namespace {

using headless::DialogChoice;
using headless::JsonValue;
using headless::LineKind;
using headless::ScenarioLine;

// Looks the button box up by its object name. The result is null when the dialog has no such box
// or the box lacks that button, so callers test it before pressing.
QPushButton* DialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(which) : nullptr;
}

}  // namespace

// The lambda works the dialog on screen, but the result is built afterwards from the scenario line
// it took. That is why `line` is declared outside the lambda: it has to outlive the dialog.
SaveDialogAnswer ScenarioBackend::AskSaveFileName(const OPENFILENAME& request) {
    std::string title = request.lpstrTitle ? request.lpstrTitle : "Save As";
    std::optional<ScenarioLine> line;
    SaveDialogAnswer shown =
        RunSaveDialog(request, bridge().TopLevelWidgetOf(request.hwndOwner), [&](QDialog& dialog) {
            // Must come before TakeQueued: it runs other lines until a save line is queued, and
            // the code below dereferences `line` without a test.
            ReadAnswersFor(LineKind::Save, title);
            line = TakeQueued(saves_);
            // Cancel and Fail share the else branch, because a dialog has no button for failing.
            // The two are told apart only in the switch below.
            if (line->choice == DialogChoice::Chosen) {
                if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                    // Selects the proposed name so that the typed path replaces it and is not
                    // added to it.
                    name->selectAll();
                    TypeText(name, QFile::decodeName(ScenarioPath(line->path).c_str()));
                }
                if (QPushButton* save = DialogButton(dialog, QDialogButtonBox::Save)) {
                    PressButton(save);
                }
            } else if (QPushButton* cancel = DialogButton(dialog, QDialogButtonBox::Cancel)) {
                PressButton(cancel);
            }
            // Closes a dialog that is still up, for instance because the expected button was not
            // found.
            if (dialog.isVisible()) {
                dialog.reject();
            }
        });
    (void)shown;  // the scenario's path is the answer, exactly as written
    SaveDialogAnswer answer;
    JsonValue::Object fields = headless::SaveDialogFields(request);
    // An empty `line` counts as Cancel, so the Chosen case can use `line->path` without a test.
    switch (line ? line->choice : DialogChoice::Cancel) {
        case DialogChoice::Chosen:
            answer.kind = SaveDialogAnswer::Chosen;
            // The program gets the absolute path, while the event below keeps the path as the
            // scenario wrote it, so the transcript does not depend on the working directory.
            answer.linuxPath = ScenarioPath(line->path);
            fields.emplace_back("result", "chosen");
            fields.emplace_back("path", line->path);
            break;
        case DialogChoice::Cancel:
            answer.kind = SaveDialogAnswer::Cancelled;
            fields.emplace_back("result", "cancel");
            break;
        case DialogChoice::Fail:
            answer.kind = SaveDialogAnswer::Failed;
            // The dialog on screen was merely cancelled; the failure exists only in this answer
            // and its error code.
            answer.extendedError = CDERR_DIALOGFAILURE;
            fields.emplace_back("result", "fail");
            break;
    }
    transcript_->Write("savedialog", std::move(fields));
    return answer;
}

// Works like AskSaveFileName, but finds its widgets by control id: IDOK is 1 and IDCANCEL is 2, so
// the buttons are the objects named control1 and control2.
PrintDialogAnswer ScenarioBackend::AskPrinter(const PRINTDLG& request) {
    std::string name = request.lpPrintTemplateName ? request.lpPrintTemplateName : "Print";
    std::optional<ScenarioLine> line;
    PrintDialogAnswer shown =
        RunPrintDialog(request, bridge().TopLevelWidgetOf(request.hwndOwner), [&](QDialog& dialog) {
            ReadAnswersFor(LineKind::Print, name);
            line = TakeQueued(prints_);
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("control%1").arg(IDOK));
            auto* cancel =
                dialog.findChild<QPushButton*>(QStringLiteral("control%1").arg(IDCANCEL));
            if (line->choice == DialogChoice::Chosen) {
                // The copies field may be absent from a template; then nothing is typed, and the
                // answer still carries the line's number. With a number of 3 the text typed is
                // "3".
                if (auto* copies = dialog.findChild<QLineEdit*>(QStringLiteral("control1154"))) {
                    copies->selectAll();
                    TypeText(copies, QString::number(line->number));
                }
                if (ok != nullptr) {
                    PressButton(ok);
                }
            } else if (cancel != nullptr) {
                PressButton(cancel);
            }
            if (dialog.isVisible()) {
                dialog.reject();
            }
        });
    // Returns before the switch, so no `printdialog` event is written and the caller gets
    // RunPrintDialog's own failure. A failure without the template flag does not return here.
    if (request.Flags & PD_ENABLEPRINTTEMPLATE && shown.kind == PrintDialogAnswer::Failed) {
        return shown;  // the template is missing: the dialog never opened
    }
    PrintDialogAnswer answer;
    JsonValue::Object fields = headless::PrintDialogFields(request);
    switch (line ? line->choice : DialogChoice::Cancel) {
        case DialogChoice::Chosen:
            answer.kind = PrintDialogAnswer::Chosen;
            answer.copies = static_cast<int>(line->number);
            // The printer takes over the next queued cancel-print line, if there is one, and hands
            // it back through ReturnUnused when it is deleted before the line was used. It keeps a
            // reference to this backend, which must therefore outlive it.
            answer.printer =
                std::make_unique<ScenarioPrinter>(*this, printer_, TakeQueued(cancelPrints_));
            fields.emplace_back("result", "chosen");
            fields.emplace_back("copies", line->number);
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
    transcript_->Write("printdialog", std::move(fields));
    return answer;
}

// Called from the printer's TextOut, in the middle of a job. Presses the first matching button and
// returns; when no window matches, the run ends through FailAt, which does not return.
void ScenarioBackend::PressPrintCancel(const ScenarioLine& line) {
    for (HWND hwnd : TopLevelWindows()) {
        WindowView view = DescribeWindow(hwnd);
        // What passes is a visible, modeless window made from a dialog template. IsOwnWindow,
        // modal dialogs and message boxes are ruled out first.
        if (IsOwnWindow(hwnd) || view.templateName.empty() || view.modal || view.messageBox ||
            !view.visible) {
            continue;
        }
        for (HWND child : ChildWindows(hwnd)) {
            WindowView button = DescribeWindow(child);
            // Both button kinds count, since Cancel may be the default button. The comparison is
            // exact: "Cancel" matches and "CANCEL" does not.
            if ((button.kind == ControlKind::PushButton ||
                 button.kind == ControlKind::DefPushButton) &&
                MnemonicDisplayText(button.text) == "Cancel") {
                auto* widget = qobject_cast<QAbstractButton*>(bridge().WidgetOf(child));
                // A matching button that is disabled or has no widget ends the run at once; the
                // search does not go on to another window.
                if (widget == nullptr || !IsWindowEnabled(child)) {
                    FailAt(line,
                           "the Cancel button of \"" + view.templateName + "\" cannot take input");
                }
                PressButton(widget);
                return;
            }
        }
    }
    FailAt(line, "no modeless dialog with a Cancel button is shown after " +
                     std::to_string(line.number) + " printed chunks");
}

}  // namespace platform::qt
