// The Print dialog: the program's own template shown with real widgets, its printer line a
// choice among the system's printers, "Setup..." the page setup, "Print to File" a PDF file.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "common_dialogs.h"
#include "control_widgets.h"
#include "dialog_font.h"
#include "file_dialog_look.h"
#include "file_page_setup.h"
#include "print_dialog_ids.h"
#include "qt_printer_device.h"
#include "qt_text.h"
#include "template_widgets.h"

namespace platform::qt {
namespace {

constexpr qreal kFileMarginMm = 15;  // a PDF file's margins on every side

// A PDF file's printer. A file has no printer's edges: it gets the margins of a printed page.
std::unique_ptr<QPrinter> FilePrinter() {
    // High resolution lays the page out in the printer's fine units instead of the screen's.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageMargins(QMarginsF(kFileMarginMm, kFileMarginMm, kFileMarginMm, kFileMarginMm),
                            QPageLayout::Millimeter);
    return printer;
}

// Turns the template's widgets into a working dialog. The constructor fills them, Setup may record
// a page layout, and Accept checks the copies and builds the printer. The results are meant to be
// read after exec() has returned Accepted.
class PrintDialog final : public QDialog {
  public:
    // `scripted`: a scenario answers; OK then makes no printer and asks for no file.
    PrintDialog(const DialogTemplate& dialogTemplate, const PRINTDLG& request, QWidget* owner,
                bool scripted);

    int copies() const { return copies_; }
    // Hands over ownership, so a second call gives null.
    std::unique_ptr<QPrinter> TakePrinter() { return std::move(printer_); }

  private:
    void FillPrinters();
    void FillQualities();
    void Setup();
    void Accept();
    QPrinterInfo ChosenPrinter() const;
    bool PrintsToFile() const;

    TemplateWidgets widgets_;
    QComboBox* printers_ = nullptr;
    // In the order of the entries in printers_, because the combo's index is used as an index into
    // this list.
    QList<QPrinterInfo> printerInfos_;
    // Null until Accept has made it, and still null after a scripted OK.
    std::unique_ptr<QPrinter> printer_;
    // Meaningful only while pageLayoutChosen_ is true; until then the printer keeps its own
    // layout. One layout serves both a printer and a file.
    QPageLayout pageLayout_;
    bool pageLayoutChosen_ = false;
    int copies_ = 1;
    bool scripted_ = false;
};

PrintDialog::PrintDialog(const DialogTemplate& dialogTemplate, const PRINTDLG& request,
                         QWidget* owner, bool scripted)
    : QDialog(nullptr), widgets_(dialogTemplate, this), scripted_(scripted) {
    SetOwner(this, owner);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The Help button is there only when the program asks for it.
    if (QWidget* help = widgets_.Widget(kPrintHelpButton); help && !(request.Flags & PD_SHOWHELP)) {
        help->hide();
    }
    // The printer line becomes the choice of printer, in the place the template gives it.
    if (QWidget* line = widgets_.Widget(kPrinterNameText)) {
        printers_ = new QComboBox(this);
        QRect place = line->geometry();
        // Takes the template's place but is no taller than a combo box wants to be, so a high text
        // field does not stretch it.
        printers_->setGeometry(place.x(), place.y(), place.width(),
                               qMin(place.height(), printers_->sizeHint().height()));
        printers_->setObjectName(QStringLiteral("printers"));
        // The text is hidden, not removed, and its label's shortcut key is passed to the combo
        // box.
        line->hide();
        if (QWidget* label = widgets_.Widget(kPrinterLabel)) {
            if (auto* l = qobject_cast<QLabel*>(label)) {
                l->setBuddy(printers_);
            }
        }
    }
    // The printers come first: the qualities depend on the chosen printer, and the file check box
    // below on whether there is one.
    FillPrinters();
    FillQualities();
    if (auto* copies = qobject_cast<QLineEdit*>(widgets_.Widget(kCopiesEdit))) {
        copies->setText(QString::number(request.nCopies > 0 ? request.nCopies : 1));
        copies->setMaxLength(4);
    }
    if (auto* toFile = qobject_cast<QCheckBox*>(widgets_.Widget(kPrintToFileCheck))) {
        // Without a printer the box is checked and cannot be cleared, as a file is then the only
        // place to print to.
        toFile->setChecked((request.Flags & PD_PRINTTOFILE) != 0 || printerInfos_.isEmpty());
        toFile->setEnabled(!printerInfos_.isEmpty());
    }
    if (auto* ok = qobject_cast<QPushButton*>(widgets_.Widget(IDOK))) {
        ok->setDefault(true);
        // OK goes through Accept, not straight to QDialog::accept, so that bad input or a
        // cancelled file choice can keep the dialog open.
        connect(ok, &QPushButton::clicked, this, &PrintDialog::Accept);
    }
    if (auto* cancel = qobject_cast<QPushButton*>(widgets_.Widget(IDCANCEL))) {
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    if (auto* setup = qobject_cast<QPushButton*>(widgets_.Widget(kSetupButton))) {
        connect(setup, &QPushButton::clicked, this, &PrintDialog::Setup);
    }
    // Connected only after the lists are filled: the first addItem moves the index from -1 to 0
    // and would otherwise fill the qualities an extra time.
    if (printers_ != nullptr) {
        connect(printers_, &QComboBox::currentIndexChanged, this, [this] { FillQualities(); });
    }
}

void PrintDialog::FillPrinters() {
    // Read even when the template has no printer line, since ChosenPrinter and the file check box
    // need the list as well.
    printerInfos_ = QPrinterInfo::availablePrinters();
    if (printers_ == nullptr) {
        return;
    }
    QString defaultName = QPrinterInfo::defaultPrinterName();
    // The system's default printer first, named as such; then the others.
    std::stable_partition(printerInfos_.begin(), printerInfos_.end(),
                          [&](const QPrinterInfo& p) { return p.printerName() == defaultName; });
    for (const QPrinterInfo& printer : printerInfos_) {
        QString name =
            printer.description().isEmpty() ? printer.printerName() : printer.description();
        if (printer.printerName() == defaultName) {
            printers_->addItem(QStringLiteral("System Default (%1)").arg(name));
        } else {
            printers_->addItem(name);
        }
    }
    if (printerInfos_.isEmpty()) {
        // This entry has index 0 while the list is empty, so ChosenPrinter returns a null printer
        // for it and PrintsToFile is true.
        printers_->addItem(QStringLiteral("No printer installed: printing goes to a PDF file"));
        printers_->setEnabled(false);
    }
}

QPrinterInfo PrintDialog::ChosenPrinter() const {
    // Without a combo box the first printer of the list is taken. An index outside the list,
    // including the combo's -1 for no selection, gives a null printer.
    int index = printers_ ? printers_->currentIndex() : 0;
    if (index >= 0 && index < printerInfos_.size()) {
        return printerInfos_[index];
    }
    return {};
}

// Runs again on each change of printer, so the old entries are cleared first. The number of dots
// per inch is kept as each entry's data, where Accept reads it.
void PrintDialog::FillQualities() {
    auto* quality = qobject_cast<QComboBox*>(widgets_.Widget(kQualityList));
    if (quality == nullptr) {
        return;
    }
    quality->clear();
    QList<int> resolutions = ChosenPrinter().supportedResolutions();
    // Finest first, so that selecting entry 0 selects the best: 300, 1200, 600 become 1200, 600,
    // 300.
    std::sort(resolutions.begin(), resolutions.end(), std::greater<int>());
    for (int dpi : resolutions) {
        quality->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
    }
    if (quality->count() == 0) {
        // Data 0 means that no resolution is set: Accept passes on only values above 0 and
        // otherwise leaves the printer's high resolution mode as it is.
        quality->addItem(QStringLiteral("High"), 0);
    }
    quality->setCurrentIndex(0);
}

bool PrintDialog::PrintsToFile() const {
    auto* toFile = qobject_cast<QCheckBox*>(widgets_.Widget(kPrintToFileCheck));
    // A null printer counts as printing to a file even where the template has no such check box.
    return (toFile && toFile->isChecked()) || ChosenPrinter().isNull();
}

// The page setup of where the report goes: Qt's for a printer of the print system, which it
// serves alone, our own for a file.
void PrintDialog::Setup() {
    if (PrintsToFile()) {
        // The first time, the form starts from a new file printer's layout, so the file margins
        // are carried into the chosen layout. Later calls start from the last choice.
        QPageLayout layout = pageLayoutChosen_ ? pageLayout_ : FilePrinter()->pageLayout();
        if (RunFilePageSetup(this, &layout)) {
            pageLayout_ = layout;
            pageLayoutChosen_ = true;
        }
        return;
    }
    // This printer only carries the layout into Qt's dialog and out again; Accept makes the one
    // that prints.
    QPrinter printer(ChosenPrinter(), QPrinter::HighResolution);
    if (pageLayoutChosen_) {
        printer.setPageLayout(pageLayout_);
    }
    QPageSetupDialog setup(&printer, this);
    setup.setFont(font());  // the Print dialog's own font, not the desktop's
    if (setup.exec() == QDialog::Accepted) {
        // Taken only on acceptance, so a cancel keeps the earlier choice.
        pageLayout_ = printer.pageLayout();
        pageLayoutChosen_ = true;
    }
}

// Checks the input, then builds the printer, and stores the results just before closing. Each
// early return before that leaves the dialog open with copies_ and printer_ untouched.
void PrintDialog::Accept() {
    bool ok = false;
    int copies = 0;
    if (auto* edit = qobject_cast<QLineEdit*>(widgets_.Widget(kCopiesEdit))) {
        // An empty field or "2x" clears ok; " 3 " is trimmed and gives 3.
        copies = edit->text().trimmed().toInt(&ok);
    } else {
        copies = 1;
        ok = true;
    }
    if (!ok || copies < 1 || copies > 9999) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The number of copies must be from 1 to 9999."));
        if (QWidget* edit = widgets_.Widget(kCopiesEdit)) {
            edit->setFocus();
        }
        return;
    }
    // Comes after the check of the copies, so a scenario meets the same refusal as a user.
    if (scripted_) {
        copies_ = copies;
        accept();
        return;
    }
    std::unique_ptr<QPrinter> printer;
    if (PrintsToFile()) {
        QFileDialog files(this, QStringLiteral("Print to File"), QDir::currentPath(),
                          QStringLiteral("PDF files (*.pdf)"));
        files.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an ending gets this one: "june" becomes "june.pdf".
        files.setDefaultSuffix(QStringLiteral("pdf"));
        files.selectFile(QStringLiteral("report.pdf"));
        DressFileDialog(files);
        if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) {
            return;  // back to the Print dialog
        }
        printer = FilePrinter();
        printer->setOutputFileName(files.selectedFiles().first());
    } else {
        printer = std::make_unique<QPrinter>(ChosenPrinter(), QPrinter::HighResolution);
        auto* quality = qobject_cast<QComboBox*>(widgets_.Widget(kQualityList));
        if (quality && quality->currentData().toInt() > 0) {
            printer->setResolution(quality->currentData().toInt());
        }
    }
    // Set last, so a layout from Setup replaces the default margins that FilePrinter gave.
    if (pageLayoutChosen_) {
        printer->setPageLayout(pageLayout_);
    }
    copies_ = copies;
    printer_ = std::move(printer);
    accept();
}

// The Print dialog's own layout, for a scripted run of a program that names no template.
const DialogTemplate& StandardPrintTemplate() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const DialogTemplate standard = [] {
        DialogTemplate t;
        t.name = "PRINTDLGORD";
        t.caption = "Print";
        t.fontName = "MS Sans Serif";
        t.cx = 223;
        t.cy = 70;
        // There is no quality list or Help button here, so code that looks them up must accept
        // their absence. The id -1 marks a label that is not looked up.
        t.controls = {
            {IDOK, ControlKind::DefPushButton, "OK", 20, 48, 50, 15, WS_TABSTOP},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 86, 48, 50, 15, WS_TABSTOP},
            {kSetupButton, ControlKind::PushButton, "&Setup...", 152, 48, 50, 15, WS_TABSTOP},
            {kPrinterLabel, ControlKind::Static, "Printer:", 6, 6, 37, 8, 0},
            {kPrinterNameText, ControlKind::Static, "System Default", 45, 6, 175, 12, 0},
            {-1, ControlKind::Static, "&Copies:", 6, 27, 29, 9, 0},
            {kCopiesEdit, ControlKind::Edit, "", 40, 26, 25, 12, WS_TABSTOP | ES_RIGHT},
            {kPrintToFileCheck, ControlKind::CheckBox, "Print to &File", 80, 27, 65, 10,
             WS_TABSTOP},
        };
        return t;
    }();
    return standard;
}

}  // namespace

// Takes one of three ways: the desktop's dialog when there is neither template nor script, the
// program's template, or the standard template for a script. A cancel returns the answer as
// PrintTemplateOf left it.
PrintDialogAnswer RunPrintDialog(const PRINTDLG& request, QWidget* owner,
                                 const DialogScript& script) {
    PrintDialogAnswer answer;
    const DialogTemplate* dialogTemplate = PrintTemplateOf(request, &answer);
    // Tested before the null check below, because a null template without a failure means that the
    // program named none.
    if (answer.kind == PrintDialogAnswer::Failed) {
        return answer;
    }
    if (dialogTemplate == nullptr && !script) {
        // No template of the program's: the desktop's own print dialog.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get());
        SetOwner(&dialog, owner);
        if (dialog.exec() != QDialog::Accepted) {
            return answer;
        }
        answer.kind = PrintDialogAnswer::Chosen;
        answer.copies = qMax(1, printer->copyCount());
        // Otherwise the copies would multiply: 3 chosen here and 3 printed by the program would
        // give 9.
        printer->setCopyCount(1);  // the program prints its copies itself
        answer.printer = std::make_unique<QtPrinterDevice>(std::move(printer));
        return answer;
    }
    if (dialogTemplate == nullptr) {
        dialogTemplate = &StandardPrintTemplate();
    }
    PrintDialog dialog(*dialogTemplate, request, owner, static_cast<bool>(script));
    if (script) {
        // The zero timer fires once exec() runs its event loop, so the script finds the dialog
        // open and can close it. Capturing references is enough because exec() returns before
        // either object goes.
        QTimer::singleShot(0, &dialog, [&dialog, &script] { script(dialog); });
    }
    if (dialog.exec() != QDialog::Accepted) {
        return answer;
    }
    answer.kind = PrintDialogAnswer::Chosen;
    answer.copies = dialog.copies();
    // A scripted OK made no printer, so the answer carries only the copies. Otherwise Accept
    // stored one before it closed the dialog.
    if (!script) {
        answer.printer = std::make_unique<QtPrinterDevice>(dialog.TakePrinter());
    }
    return answer;
}

}  // namespace platform::qt
