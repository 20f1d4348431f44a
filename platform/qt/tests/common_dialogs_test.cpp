// Save As and Print as real dialogs: what the request asks shows in them, what a person picks
// comes back, and the printer DC draws into a real document.
#include "common_dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_dialog_look.h"
#include "qt_printer_device.h"
#include "qt_test_support.h"

namespace platform::qt {
namespace {

using testing::Backend;
using testing::Soon;
using testing::WhenModal;

// Gives an empty string when getcwd fails, for instance on a path longer than the buffer.
std::string Cwd() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Types a name into an open (drawn) file dialog and presses its accept button.
void AcceptFileDialog(QFileDialog* dialog, const QString& path) {
    ASSERT_NE(dialog, nullptr);
    // Both object names belong to the file dialog Qt draws itself; a native dialog has no such
    // children, and the ASSERT below would report it.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    // The accept button is a Save button in a dialog that saves and an Open button in one that
    // opens, so the helper serves both.
    QPushButton* accept = buttons->button(QDialogButtonBox::Save);
    if (accept == nullptr) {
        accept = buttons->button(QDialogButtonBox::Open);
    }
    ASSERT_NE(accept, nullptr);
    QTest::mouseClick(accept, Qt::LeftButton);
}

TEST(QtSaveDialogFilters, PairsBecomeQtNameFilters) {
    // The expected lists show the rules: a description that already names its pattern stays as it
    // is, *.* becomes Qt's bare *, and the semicolons between patterns become spaces.
    struct Case {
        std::string filter;  // with its zeros
        QStringList expected;
    } cases[] = {
        {std::string("Text Files (*.TXT)\0*.txt\0All Files (*.*)\0*.*\0", 44),
         {"Text Files (*.TXT)", "All Files (*.*) (*)"}},
        {std::string("Reports\0*.txt;*.csv\0", 21), {"Reports (*.txt *.csv)"}},
        {std::string("", 1), {}},
    };
    for (const Case& c : cases) {
        // The list ends at an empty string, so two zeros must close it: the one added here and the
        // one c_str() supplies. The first case is 44 bytes long, which stops right after its last
        // pattern, so the added zero ends that pattern and the terminator ends the list.
        std::string withEnd = c.filter + std::string(1, '\0');
        EXPECT_EQ(NameFilters(withEnd.c_str()), c.expected);
    }
    // A request without a filter is valid and gives no name filters.
    EXPECT_TRUE(NameFilters(nullptr).isEmpty());
}

class QtCommonDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::ResetAll(); }
};

// RunSaveDialog blocks until the dialog closes, so the person's part is handed to WhenModal
// beforehand. That step copies what the dialog shows into locals, which are checked after the call
// returns, when the dialog may be gone.
TEST_F(QtCommonDialogTest, SaveAsShowsTheRequestAndReturnsThePickedFile) {
    testing::TempDir dir;
    std::string before = Cwd();
    char file[260] = "rep001.txt";
    // The request speaks in Windows paths while the answer's linuxPath is a native one: a folder
    // /tmp/x goes in as Z:\tmp\x.
    std::string initialDir = "Z:" + dir.path();
    std::replace(initialDir.begin(), initialDir.end(), '/', '\\');
    OPENFILENAME request;
    request.lStructSize = sizeof request;
    request.lpstrFilter = "Text Files (*.TXT)\0*.txt\0All Files (*.*)\0*.*\0";
    request.nFilterIndex = 1;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrInitialDir = initialDir.c_str();
    request.lpstrTitle = "Save Report As";
    request.lpstrDefExt = "txt";
    request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;

    QString title, preset, filter, suffix;
    bool confirms = false;
    WhenModal([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        preset = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        filter = dialog->selectedNameFilter();
        suffix = dialog->defaultSuffix();
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // Typed without an extension on purpose, so that the answer shows whether lpstrDefExt was
        // applied: chosen becomes chosen.txt.
        AcceptFileDialog(dialog, QString::fromStdString(dir.path() + "/chosen"));
    });
    SaveDialogAnswer answer = RunSaveDialog(request, nullptr);
    EXPECT_EQ(title, QStringLiteral("Save Report As"));
    EXPECT_EQ(preset, QStringLiteral("rep001.txt"));
    EXPECT_EQ(filter, QStringLiteral("Text Files (*.TXT)"));
    EXPECT_EQ(suffix, QStringLiteral("txt"));
    EXPECT_TRUE(confirms);
    ASSERT_EQ(answer.kind, SaveDialogAnswer::Chosen);
    EXPECT_EQ(answer.linuxPath, dir.path() + "/chosen.txt");  // the default extension added
    // Browsing to another folder must not move the process's working directory, on which its
    // relative paths depend.
    EXPECT_EQ(Cwd(), before);
}

// What the scenario driver types for a file, key by key, makes the real dialog choose that very
// file: its bare name in the directory the dialog shows, the whole path elsewhere.
TEST_F(QtCommonDialogTest, TheNameTypedForAFileChoosesIt) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.path() + "/sub");
    std::string initialDir = "Z:" + dir.path();
    std::replace(initialDir.begin(), initialDir.end(), '/', '\\');
    // The tilde file lies in the shown directory too, yet needs its whole path: Qt's file dialog
    // on Unix reads a leading ~ in a typed name as a home directory.
    struct Case {
        std::string path;
        bool bare;  // typed as its name alone
    } const cases[] = {
        {dir.path() + "/here.txt", true},
        {dir.path() + "/sub/there.txt", false},
        {dir.path() + "/~tilde.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        OPENFILENAME request;
        request.lpstrTitle = "Save As";
        request.lpstrInitialDir = initialDir.c_str();
        const QString path = QString::fromStdString(c.path);
        QString typed;
        // The callback gets the open dialog and drives it directly, so this test needs no
        // WhenModal. ChooseByTyping returns the text it typed, which is compared with the bare
        // name or the full path below.
        SaveDialogAnswer answer = RunSaveDialog(request, nullptr, [&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            typed = ChooseByTyping(*files, path);
            // A dialog still open here would keep RunSaveDialog from returning, and the test would
            // hang instead of failing.
            if (dialog.isVisible()) {
                dialog.reject();  // the dialog did not choose: fails below
            }
        });
        EXPECT_EQ(typed, c.bare ? QFileInfo(path).fileName() : path);
        ASSERT_EQ(answer.kind, SaveDialogAnswer::Chosen);
        EXPECT_EQ(answer.linuxPath, c.path);
    }
}

TEST_F(QtCommonDialogTest, SaveAsAsksBeforeReplacingOnlyWhenTold) {
    testing::TempDir dir;
    std::string existing = dir.path() + "/old.txt";
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the dialog looks for it.
    std::ofstream(existing) << "x";
    for (DWORD flags : {DWORD{OFN_OVERWRITEPROMPT}, DWORD{0}}) {
        SCOPED_TRACE(flags);
        OPENFILENAME request;
        request.lpstrTitle = "Save As";
        request.Flags = flags;
        bool asked = false;
        // The answer to the replace question is queued before the accept click, because that click
        // may open the question in a modal loop of its own and return only after it is answered.
        // With flags 0 the queued step finds no message box and leaves asked false.
        WhenModal([&] {
            // The replace question, when there is one, is answered Yes.
            Soon([&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    asked = true;
                    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
                }
            });
            AcceptFileDialog(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()),
                             QString::fromStdString(existing));
        });
        SaveDialogAnswer answer = RunSaveDialog(request, nullptr);
        EXPECT_EQ(answer.kind, SaveDialogAnswer::Chosen);
        EXPECT_EQ(answer.linuxPath, existing);
        EXPECT_EQ(asked, flags == OFN_OVERWRITEPROMPT);
    }
}

// A small print template for the tests to register. They rely on its ids: 1154 is the copy count,
// 1040 Print to File, 1024 Setup, 1038 Help and 1041 Collate Copies.
void RegisterPrintTemplate() {
    DialogTemplate t;
    t.name = "QTPRINT";
    t.caption = "Print Test";
    t.fontName = "Helv";
    t.pointSize = 8;
    t.cx = 223;
    t.cy = 97;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // The columns are id, kind, text, x, y, width, height, style and, where given, hidden; Collate
    // Copies is the hidden one. Labels must stay directly before the control they name, as
    // &Copies: does before edit 1154, or their mnemonic is lost.
    t.controls = {
        {IDOK, ControlKind::DefPushButton, "OK", 20, 73, 50, 15, WS_GROUP | WS_TABSTOP},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 86, 73, 50, 15, WS_TABSTOP},
        {1024, ControlKind::PushButton, "&Setup...", 152, 73, 50, 15, WS_TABSTOP},
        {1038, ControlKind::PushButton, "&Help", 166, 5, 50, 14, WS_TABSTOP},
        {1093, ControlKind::Static, "Printer:", 6, 6, 37, 8, WS_GROUP},
        {1088, ControlKind::Static, "System Default", 45, 6, 175, 18, WS_GROUP},
        {1091, ControlKind::Static, "Print &Quality:", 6, 28, 46, 9, WS_GROUP},
        {1136, ControlKind::ComboBox, "", 56, 27, 81, 36, WS_GROUP | WS_TABSTOP},
        {1092, ControlKind::Static, "&Copies:", 154, 28, 29, 9, WS_GROUP},
        {1154, ControlKind::Edit, "", 186, 27, 25, 12, WS_TABSTOP | ES_RIGHT},
        {1040, ControlKind::CheckBox, "Print to &File", 9, 46, 65, 10, WS_GROUP | WS_TABSTOP},
        {1041, ControlKind::CheckBox, "Collate Copies", 155, 46, 63, 10, WS_TABSTOP, true},
    };
    RegisterDialogTemplate(t);
}

// Looks a control up by the object name that TemplateWidgets gives it. The result is null for a
// null dialog, an unknown id, or a W that does not match the widget's class, so Find<QLineEdit> on
// 1040 finds nothing.
template <typename W>
W* Find(QWidget* dialog, int id) {
    return dialog ? dialog->findChild<W*>(QStringLiteral("control%1").arg(id)) : nullptr;
}

// PD_ENABLEPRINTTEMPLATE makes the template name count, and PD_RETURNDC asks for a printer in the
// answer. PD_SHOWHELP is left out, which is what hides the Help button in the test below.
PRINTDLG PrintRequest() {
    PRINTDLG request;
    request.lStructSize = 52;
    request.Flags = PD_ENABLEPRINTTEMPLATE | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    request.lpPrintTemplateName = "QTPRINT";
    return request;
}

TEST_F(QtCommonDialogTest, PrintToFileGivesCopiesAndAPdfPrinter) {
    RegisterPrintTemplate();
    testing::TempDir dir;
    QString pdf = QString::fromStdString(dir.path() + "/report.pdf");
    bool helpHidden = false, collateHidden = false;
    QString title;
    WhenModal([&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        helpHidden = Find<QPushButton>(dialog, 1038)->isHidden();
        collateHidden = Find<QCheckBox>(dialog, 1041)->isHidden();
        EXPECT_EQ(Find<QLineEdit>(dialog, 1154)->text(), QStringLiteral("1"));
        Find<QLineEdit>(dialog, 1154)->setText(QStringLiteral("3"));
        auto* toFile = Find<QCheckBox>(dialog, 1040);
        // The box may come up already checked, and a click toggles it, so clicking without a look
        // could turn printing to a file off.
        if (!toFile->isChecked()) {
            QTest::mouseClick(toFile, Qt::LeftButton);
        }
        // Queued ahead of the OK click below, which opens the file dialog and does not return
        // while that is up. The second argument holds the step back until the Print dialog is no
        // longer the active modal widget.
        Soon(
            [&] {
                AcceptFileDialog(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()),
                                 pdf);
            },
            [dialog] { return QApplication::activeModalWidget() != dialog; });
        QTest::mouseClick(Find<QPushButton>(dialog, IDOK), Qt::LeftButton);
    });
    PrintDialogAnswer answer = RunPrintDialog(PrintRequest(), nullptr);
    EXPECT_EQ(title, QStringLiteral("Print Test"));
    EXPECT_TRUE(helpHidden);  // no PD_SHOWHELP
    EXPECT_TRUE(collateHidden);
    ASSERT_EQ(answer.kind, PrintDialogAnswer::Chosen);
    EXPECT_EQ(answer.copies, 3);
    ASSERT_NE(answer.printer, nullptr);

    PrinterDevice& printer = *answer.printer;
    // The file is laid out as a printed page, not from the paper's very edge.
    auto* device = dynamic_cast<QtPrinterDevice*>(answer.printer.get());
    ASSERT_NE(device, nullptr);
    // Asked for in millimeters so that the check holds at whatever resolution and paper the
    // printer has.
    QMarginsF margins = device->printer().pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_GE(margins.left(), 10);
    EXPECT_GE(margins.top(), 10);
    EXPECT_GE(margins.right(), 10);
    TEXTMETRIC tm = printer.Metrics();
    EXPECT_GT(tm.tmHeight, 0);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    // A page holds a few dozen lines of the printer's font, in device units.
    int lines = printer.DeviceCaps(VERTRES) / (tm.tmHeight + tm.tmExternalLeading);
    // The bounds are wide because paper, font and resolution may differ between machines; they
    // catch metrics and page height given in different units.
    EXPECT_GT(lines, 30);
    EXPECT_LT(lines, 200);
    // At 72 a device unit would be a whole point, too coarse for placing printed text.
    EXPECT_GT(printer.DeviceCaps(LOGPIXELSY), 72);
    ASSERT_TRUE(printer.StartDoc("Tallimo Report"));
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(printer.StartPage());
        // \x96 is the en dash in Windows-1252, the program's character set; the extracted text
        // must hold it as U+2013. The space after it also ends the hex escape.
        EXPECT_TRUE(printer.TextOut(0, tm.tmHeight, "Statistics for January \x96 page"));
        ASSERT_TRUE(printer.EndPage());
    }
    ASSERT_TRUE(printer.EndDoc());
    printer.Deleted();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counts page objects by the character that follows the type. Without it the page tree's /Type
    // /Pages would match as well and the count would exceed the two pages printed.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page>>") + bytes.count("/Type /Page "),
              2);
    // The lines are on the pages as text a reader finds (poppler's pdftotext, where installed).
    if (std::FILE* text =
            popen(("pdftotext '" + dir.path() + "/report.pdf' - 2>/dev/null").c_str(), "r")) {
        std::string extracted;
        char chunk[512];
        while (std::size_t got = std::fread(chunk, 1, sizeof chunk, text)) {
            extracted.append(chunk, got);
        }
        // popen succeeds even where pdftotext is missing, since the shell itself starts; the exit
        // status tells. The text checks are then passed over and the rest of the test still
        // counts.
        if (pclose(text) == 0) {
            // pdftotext ends a page with a form feed, so two pages give two.
            EXPECT_EQ(std::count(extracted.begin(), extracted.end(), '\f'), 2) << extracted;
            EXPECT_NE(extracted.find("Statistics for January \u2013 page"), std::string::npos)
                << extracted;
        }
    }
}

// A row-layout line far wider than the paper, tab-separated: every figure reaches the page.
TEST_F(QtCommonDialogTest, AReportWiderThanThePaperLosesNoFigure) {
    testing::TempDir dir;
    const std::string pdf = dir.path() + "/wide.pdf";
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));
    QtPrinterDevice device(std::move(printer));
    TEXTMETRIC tm = device.Metrics();
    // The line is 167 characters: 7 for the heading with its tab, 31 figures of 4 digits and a
    // tab, and a total of 5 digits.
    std::string line = "Orders\t";
    for (int day = 1; day <= 31; ++day) {
        line += std::to_string(1000 + day) + "\t";
    }
    line += "99999";
    // Checks the test's own premise: on paper wide enough for the whole line, finding the figures
    // would prove nothing.
    ASSERT_GT(static_cast<int>(line.size()) * tm.tmAveCharWidth, device.DeviceCaps(HORZRES));
    ASSERT_TRUE(device.StartDoc("Tallimo Report"));
    ASSERT_TRUE(device.StartPage());
    // In two chunks, as the program reads them.
    ASSERT_TRUE(device.TextOut(0, tm.tmHeight, line.substr(0, 99)));
    // The second chunk starts where 99 average characters would end, whatever width the first
    // really took. The cut falls inside a figure: 7 + 18 * 5 = 97 characters come before 1019, so
    // "10" ends the first chunk and "19" begins the second. The two must meet on the page for 1019
    // to be found.
    ASSERT_TRUE(device.TextOut(99 * tm.tmAveCharWidth, tm.tmHeight, line.substr(99)));
    ASSERT_TRUE(device.EndPage());
    ASSERT_TRUE(device.EndDoc());
    std::FILE* text = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r");
    ASSERT_NE(text, nullptr);
    std::string extracted;
    char chunk[512];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, text)) {
        extracted.append(chunk, got);
    }
    // The figures can be looked for only in extracted text, so without the tool the test is
    // skipped, not passed.
    if (pclose(text) != 0) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    for (int day = 1; day <= 31; ++day) {
        EXPECT_NE(extracted.find(std::to_string(1000 + day)), std::string::npos) << day << " in:\n"
                                                                                 << extracted;
    }
    // The total stands at the far right end, so it is the first to go if the line is cut at the
    // paper's edge.
    EXPECT_NE(extracted.find("99999"), std::string::npos) << extracted;
}

// A drawn file dialog is wide enough for its list's columns, the name taking what is left.
TEST(QtFileDialogLook, ColumnsShowWhole) {
    // Widgets need a QApplication to exist, so this call must stay ahead of the dialog.
    testing::Backend();
    QFileDialog dialog;
    DressFileDialog(dialog);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));  // offscreen: ours
    EXPECT_GE(dialog.width(), 720);
    auto* view = dialog.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    // Section 0 is the name and section 1 the size in Qt's file list.
    EXPECT_EQ(view->header()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(view->header()->sectionResizeMode(1), QHeaderView::ResizeToContents);
}

// A drawn file dialog names a file's type by its extension, without the MIME database.
TEST(QtFileDialogLook, TypesComeFromTheExtension) {
    testing::Backend();
    QFileDialog dialog;
    DressFileDialog(dialog);
    ASSERT_NE(dialog.iconProvider(), nullptr);
    struct Case {
        const char* name;
        const char* type;
    } const cases[] = {{"report.txt", "TXT File"},
                       {"S9009511.dat", "DAT File"},
                       {"README", "File"},
                       {".", "Folder"}};
    // The named files need not exist, as the type comes from the name alone; "." is the working
    // directory and so a real folder. The extension is shown in capitals however it is written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dialog.iconProvider()->type(QFileInfo(QString::fromLatin1(c.name))),
                  QString::fromLatin1(c.type));
    }
}

// The warnings Qt reports while one lives, but those of the offscreen platform's own limits.
class QtWarnings {
  public:
    // Qt keeps one message handler for the whole process, so the old one is stored here and put
    // back by the destructor, even when an ASSERT leaves the test early.
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Record); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    // Static because the handler is a plain function without an object to write to. The list
    // therefore outlives the instance and must be cleared before a new recording.
    static QStringList& Seen() {
        static QStringList seen;
        return seen;
    }

  private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Debug and info messages are dropped, and so is the offscreen platform's notice of what
        // it does not support; anything else counts as a warning. The previous handler is not
        // called, so nothing recorded here is printed.
        if (type != QtDebugMsg && type != QtInfoMsg &&
            !message.startsWith(QStringLiteral("This plugin does not support"))) {
            Seen() << message;
        }
    }
    QtMessageHandler previous_;
};

// Setup... of a report printed to a file: the page setup offers the paper and its orientation,
// which the PDF file gets, with its margins, and Qt has nothing to warn of.
TEST_F(QtCommonDialogTest, PageSetupOfAFileWarnsNothingAndTurnsThePage) {
    RegisterPrintTemplate();
    testing::TempDir dir;
    const QString pdf = QString::fromStdString(dir.path() + "/turned.pdf");
    QtWarnings::Seen().clear();
    QtWarnings warnings;
    QString setupTitle;
    // The steps are nested in the order a person takes them: Setup, Landscape, OK in the page
    // setup, OK in the Print dialog, then the file name. A step that opens a dialog queues the
    // next one before its click, because the click returns only when that dialog closes.
    WhenModal([&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* toFile = Find<QCheckBox>(dialog, 1040);
        if (!toFile->isChecked()) {
            QTest::mouseClick(toFile, Qt::LeftButton);
        }
        Soon(
            [&, dialog] {
                QWidget* setup = QApplication::activeModalWidget();
                setupTitle = setup->windowTitle();
                auto* landscape = setup->findChild<QRadioButton*>(QStringLiteral("landscape"));
                ASSERT_NE(landscape, nullptr);
                // On the round button: the button's width reaches past its text.
                QTest::mouseClick(landscape, Qt::LeftButton, {},
                                  QPoint(landscape->height() / 2, landscape->height() / 2));
                EXPECT_TRUE(landscape->isChecked());
                auto* buttons = setup->findChild<QDialogButtonBox*>();
                ASSERT_NE(buttons, nullptr);
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                // OK in the Print dialog once the page setup is over and gone.
                Soon(
                    [&, dialog] {
                        // Held back until the QPointer named gone reads null, which happens when
                        // the page setup widget is destroyed. Clicking OK earlier would reach the
                        // Print dialog while it is still inside its Setup click.
                        Soon(
                            [&] {
                                AcceptFileDialog(
                                    qobject_cast<QFileDialog*>(QApplication::activeModalWidget()),
                                    pdf);
                            },
                            [dialog] {
                                return QApplication::activeModalWidget() != nullptr &&
                                       QApplication::activeModalWidget() != dialog;
                            });
                        QTest::mouseClick(Find<QPushButton>(dialog, IDOK), Qt::LeftButton);
                    },
                    [gone = QPointer<QWidget>(setup)] { return gone.isNull(); });
            },
            [dialog] {
                // Null is ruled out as well, since the step uses the active modal widget at once
                // and there may be none for a moment between dialogs.
                return QApplication::activeModalWidget() != nullptr &&
                       QApplication::activeModalWidget() != dialog;
            });
        QTest::mouseClick(Find<QPushButton>(dialog, 1024), Qt::LeftButton);
    });
    PrintDialogAnswer answer = RunPrintDialog(PrintRequest(), nullptr);
    EXPECT_EQ(setupTitle, QStringLiteral("Page Setup"));
    ASSERT_EQ(answer.kind, PrintDialogAnswer::Chosen);
    auto* device = dynamic_cast<QtPrinterDevice*>(answer.printer.get());
    ASSERT_NE(device, nullptr);
    const QPageLayout layout = device->printer().pageLayout();
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_GE(layout.margins(QPageLayout::Millimeter).left(), 10);
    EXPECT_EQ(device->printer().outputFileName(), pdf);
    // Checked while the recorder is still installed, so warnings from the dialogs and from reading
    // the layout are both covered.
    EXPECT_TRUE(QtWarnings::Seen().isEmpty()) << QtWarnings::Seen().join('\n').toStdString();
    answer.printer->Deleted();
}

TEST(QtPrinterQueue, AQueueThePrintSystemDoesNotKnowTakesNoJob) {
    EXPECT_FALSE(QueueTakesJobs(QStringLiteral("tallimo-no-such-queue")));
}

TEST_F(QtCommonDialogTest, PrintRefusesABadCopyCountAndCancelCancels) {
    RegisterPrintTemplate();
    bool warned = false, stayed = false;
    WhenModal([&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        Find<QLineEdit>(dialog, 1154)->setText(QStringLiteral("0"));
        // Queued before the OK click, which stays in the warning's modal loop until the box is
        // accepted. The inner step runs after the box has closed and can then see whether the
        // Print dialog is still up. It clicks Cancel even if no warning came, so the test fails
        // instead of hanging.
        Soon([&, dialog] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warned = true;
                box->accept();
            }
            Soon([&, dialog] {
                stayed = QApplication::activeModalWidget() == dialog && dialog->isVisible();
                QTest::mouseClick(Find<QPushButton>(dialog, IDCANCEL), Qt::LeftButton);
            });
        });
        QTest::mouseClick(Find<QPushButton>(dialog, IDOK), Qt::LeftButton);
    });
    PrintDialogAnswer answer = RunPrintDialog(PrintRequest(), nullptr);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(answer.kind, PrintDialogAnswer::Cancelled);
    EXPECT_EQ(answer.printer, nullptr);
}

TEST_F(QtCommonDialogTest, PrintFailsForAMissingTemplate) {
    PRINTDLG request = PrintRequest();
    request.lpPrintTemplateName = "NO_SUCH_TEMPLATE";
    // No step is queued to answer a dialog, because the request must fail before one opens.
    EXPECT_EQ(RunPrintDialog(request, nullptr).kind, PrintDialogAnswer::Failed);
}

}  // namespace
}  // namespace platform::qt
