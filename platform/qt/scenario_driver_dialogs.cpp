// The common dialogs of a scripted run: shown for real and answered through their buttons, as a
// person would, with what the session picks while they are open.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "common_dialogs.h"
#include "real_input.h"
#include "scenario_driver.h"
#include "window_bridge.h"

namespace platform::qt {
namespace {

// Null when the dialog has no box of that name or the box has no such button.
QPushButton* DialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(which) : nullptr;
}

}  // namespace

// Returns nothing: the outcome is whatever `pick` decided, and the dialog is only made to follow
// it.
void ScenarioDriver::AnswerSaveDialog(const OPENFILENAME& request,
                                      const std::function<scenario::DialogPick()>& pick) {
    QWidget* owner = backend_.bridge().TopLevelWidgetOf(request.hwndOwner);
    RunSaveDialog(request, owner, [&](QDialog& dialog) {
        // Called from inside the callback, so the choice is made while the dialog is up.
        scenario::DialogPick picked = pick();
        if (picked.chosen) {
            // Typing needs Qt's own file dialog class. Any other dialog gets no input and is
            // closed by the reject below.
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                ChooseByTyping(*files, QFile::decodeName(picked.linuxPath.c_str()));
            }
        } else if (QPushButton* cancel = DialogButton(dialog, QDialogButtonBox::Cancel)) {
            ClickButton(cancel);
        }
        // Nothing may stay open once the pick is carried out, even if no button could be pressed.
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
}

// An answer comes back only when a requested template leads to failure. In every other case the
// result is nullopt, whichever button was pressed.
std::optional<PrintDialogAnswer> ScenarioDriver::AnswerPrintDialog(
    const PRINTDLG& request, const std::function<scenario::DialogPick()>& pick) {
    QWidget* owner = backend_.bridge().TopLevelWidgetOf(request.hwndOwner);
    PrintDialogAnswer shown = RunPrintDialog(request, owner, [&](QDialog& dialog) {
        scenario::DialogPick picked = pick();
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("control%1").arg(IDOK));
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("control%1").arg(IDCANCEL));
        if (picked.chosen) {
            if (auto* copies = dialog.findChild<QLineEdit*>(QStringLiteral("control1154"))) {
                // Typing replaces the selected text, so a field showing 1 with 2 copies picked
                // ends as 2, not 12.
                copies->selectAll();
                TypeText(copies, QString::number(picked.copies));
            }
            if (ok != nullptr) {
                ClickButton(ok);
            }
        } else if (cancel != nullptr) {
            ClickButton(cancel);
        }
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
    // The flag is tested as well as the failure, so a failed dialog without a template falls
    // through to nullopt.
    if (request.Flags & PD_ENABLEPRINTTEMPLATE && shown.kind == PrintDialogAnswer::Failed) {
        return shown;  // the template is missing: the dialog never opened
    }
    return std::nullopt;
}

}  // namespace platform::qt
