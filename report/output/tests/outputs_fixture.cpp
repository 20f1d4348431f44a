/*
 * Stands in for the dialogs, printer, clipboard and program launcher that the output code talks
 * to. OutputsBackend records each request and answers the save and print dialogs from queues a
 * test fills beforehand; a chosen printer is a RecordingPrinter, which writes its calls to the
 * backend's printLog. OutputsTest sets up the global windows, request and file names before a test
 * and empties them afterwards. The free functions at the end build expected calls and dialog
 * answers.
 */
#include "outputs_fixture.h"

#include <cstring>
#include <memory>
#include <ostream>

#include "output/print_progress.h"
#include "output/report_files.h"
#include "platform/win.h"
#include "resources/report_ids.h"
#include "resources/report_resources.h"
#include "shell/report_program.h"
#include "store/report_request.h"
#include "testing/statistics_files.h"

using namespace platform;

namespace {

// Reports the metrics of its PrinterSetup and logs its calls instead of printing. It keeps a plain
// pointer to the backend, which therefore has to outlive it.
class RecordingPrinter : public PrinterDevice {
  public:
    RecordingPrinter(OutputsBackend* backend, PrinterSetup setup)
        : backend_(backend), setup_(setup) {}

    TEXTMETRIC Metrics() override {
        TEXTMETRIC metrics;
        metrics.tmHeight = setup_.height;
        metrics.tmExternalLeading = setup_.leading;
        metrics.tmAveCharWidth = setup_.avgWidth;
        metrics.tmMaxCharWidth = setup_.avgWidth;
        return metrics;
    }
    // VERTRES, the page height, is the one capability answered; other indexes give 0.
    int DeviceCaps(int index) override { return index == VERTRES ? setup_.vertres : 0; }
    bool StartDoc(const std::string& docName) override {
        Log("StartDoc", 0, 0, docName);
        return true;
    }
    bool StartPage() override { return Log("StartPage"); }
    bool TextOut(int x, int y, const std::string& bytes) override {
        Log("TextOut", x, y, bytes);
        // The call is logged before the backend is told, because TextOutSeen may click Cancel at
        // once and the log must already hold the line that led to it.
        backend_->TextOutSeen();
        return true;
    }
    bool EndPage() override { return Log("EndPage"); }
    bool EndDoc() override { return Log("EndDoc"); }
    void AbortDoc() override { Log("AbortDoc"); }
    void Deleted() override { Log("DeleteDC"); }

  private:
    bool Log(const char* call, int x = 0, int y = 0, const std::string& text = "") {
        backend_->printLog.push_back({call, x, y, text});
        return true;
    }
    OutputsBackend* backend_;
    PrinterSetup setup_;
};

LRESULT TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

// Text and position are printed for TextOut alone, while operator== compares all four fields for
// every call.
std::ostream& operator<<(std::ostream& out, const PrintCall& call) {
    out << call.call;
    if (call.call == "TextOut") {
        out << "(" << call.x << ", " << call.y << ", \"" << call.text << "\")";
    }
    return out;
}

bool operator==(const PrintCall& a, const PrintCall& b) {
    return a.call == b.call && a.x == b.x && a.y == b.y && a.text == b.text;
}

// The request holds pointers into the caller's buffers, so the strings are copied while the call
// is running; tests should read the copies rather than the pointers in fields.
SaveDialogAnswer OutputsBackend::AskSaveFileName(const OPENFILENAME& request) {
    SaveRequest seen;
    seen.fields = request;
    seen.initialFile = request.lpstrFile ? request.lpstrFile : "";
    // The filter is a run of zero-terminated strings ended by an empty one. "A\0*.a\0\0" gives the
    // two entries "A" and "*.a"; a separator left as '|' would show up inside an entry.
    for (const char* pair = request.lpstrFilter; pair && *pair; pair += std::strlen(pair) + 1) {
        seen.filter.push_back(pair);
    }
    seen.title = request.lpstrTitle ? request.lpstrTitle : "";
    seen.defaultExtension = request.lpstrDefExt ? request.lpstrDefExt : "";
    saveRequests.push_back(seen);
    if (saveAnswers.empty()) {
        return {};
    }
    SaveDialogAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

PrintDialogAnswer OutputsBackend::AskPrinter(const PRINTDLG& request) {
    printRequests.push_back(request);
    printTemplates.push_back(request.lpPrintTemplateName ? request.lpPrintTemplateName : "");
    PrintDialogAnswer answer;
    // With no answer queued, the default PrintDialogAnswer goes back and no printer is made.
    if (printAnswers.empty()) {
        return answer;
    }
    const PrintAnswer next = printAnswers.front();
    printAnswers.pop_front();
    answer.kind = next.kind;
    answer.copies = next.copies;
    answer.extendedError = next.extendedError;
    if (next.kind == PrintDialogAnswer::Chosen) {
        answer.printer = std::make_unique<RecordingPrinter>(this, next.printer);
    }
    // The count starts again with each print dialog, so cancelAfterTextOuts applies to one job and
    // not to the sum of several.
    textOuts_ = 0;
    return answer;
}

void OutputsBackend::ClipboardSet(UINT format, const std::string& bytes, DWORD blockSize) {
    clipboard.push_back({format, bytes, blockSize});
}

// Nothing is started; the command line and directory are only recorded, and the result is the same
// for every command.
UINT OutputsBackend::Exec(const std::string& commandLine, const std::string& directory) {
    execs.push_back({commandLine, directory});
    return 33;
}

void OutputsBackend::TextOutSeen() {
    // The window states are taken at the first TextOut, when printing is surely under way; after
    // the job they could have changed back.
    if (++textOuts_ == 1) {
        mainEnabledWhilePrinting = IsWindowEnabled(MainWindow) != FALSE;
        progressShownWhilePrinting =
            PrintProgressDialog && IsWindowVisible(PrintProgressDialog) != FALSE;
    }
    // With cancelAfterTextOuts at 3 the click comes during the third TextOut. The count is at
    // least 1 here, so a value of 0 never cancels.
    if (textOuts_ == cancelAfterTextOuts && PrintProgressDialog) {
        input::Click(GetDlgItem(PrintProgressDialog, IDC_PRINT_CANCEL));
    }
}

void OutputsTest::SetUp() {
    ResetCoreState();
    // Resources are registered once per process, whereas the window class and the windows are made
    // anew for each test.
    static bool registered = false;
    if (!registered) {
        RegisterReportResources();
        registered = true;
    }
    ::ProgramInstance = platform::ProgramInstance();
    WNDCLASS wc;
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = ::ProgramInstance;
    wc.lpszClassName = "OutputsTestWindow";
    // A failed ASSERT in SetUp ends it and keeps the test body from running without its windows.
    ASSERT_TRUE(RegisterClass(&wc));
    MainWindow = CreateWindow("OutputsTestWindow", ReportWindowTitle, WS_OVERLAPPEDWINDOW, 0, 0,
                              400, 300, HWND{}, 0, ::ProgramInstance, nullptr);
    ASSERT_TRUE(MainWindow);
    ReportDialog = CreateWindow("OutputsTestWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300,
                                MainWindow, 200, ::ProgramInstance, nullptr);
    ASSERT_TRUE(ReportDialog);
    PrintProgressDialog = HWND{};

    // The order matters: clearing the request after SelectSeries would undo the selection, and
    // MakeReportFileNames comes last because it reads the series digits from the request.
    ReportRequest = {};
    SelectSeries(7);
    ReportRequest.format = ReportFormat::Captioned;
    MakeReportFileNames();
}

void OutputsTest::TearDown() {
    // The slot is global and outlives the test object, so a stream left open by a test that
    // stopped early would otherwise reach the next one.
    CloseStreamSlot(&ReportStream);
    ResetCoreState();
    MainWindow = HWND{};
    ReportDialog = HWND{};
    PrintProgressDialog = HWND{};
}

void OutputsTest::WriteReport(const std::string& bytes) {
    WriteWholeFile(ReportFileNames.reportFile, bytes);
}

std::vector<std::string> OutputsTest::MessageTexts() const {
    std::vector<std::string> texts;
    for (const MessageBoxInfo& box : backend.messageBoxes) {
        texts.push_back(box.text);
    }
    return texts;
}

std::string NumberedLines(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) {
        lines += "Line " + std::to_string(i) + "\r\n";
    }
    return lines;
}

// Zero coordinates and empty text match the defaults of RecordingPrinter::Log, so this equals a
// logged StartPage, EndPage, EndDoc, AbortDoc or DeleteDC.
PrintCall Call(const std::string& call) {
    return {call, 0, 0, ""};
}

// StartDoc is logged with the document name as its text, so comparing with this checks the name
// too.
PrintCall StartDocCall() {
    return {"StartDoc", 0, 0, "Tallimo Report"};
}

PrintCall Text(int x, int y, const std::string& text) {
    return {"TextOut", x, y, text};
}

// The kind keeps the default of PrintAnswer; AskPrinter makes a printer from the setup only when
// that kind is Chosen.
PrintAnswer ChosenPrinter(int copies, PrinterSetup printer) {
    PrintAnswer answer;
    answer.copies = copies;
    answer.printer = printer;
    return answer;
}

PrintAnswer PrintDialogCancelled() {
    PrintAnswer answer;
    answer.kind = PrintDialogAnswer::Cancelled;
    return answer;
}

PrintAnswer PrintDialogFailing(DWORD extendedError) {
    PrintAnswer answer;
    answer.kind = PrintDialogAnswer::Failed;
    answer.extendedError = extendedError;
    return answer;
}

SaveDialogAnswer SaveAnswer(SaveDialogAnswer::Kind kind, const std::string& linuxPath,
                            DWORD extendedError) {
    SaveDialogAnswer answer;
    answer.kind = kind;
    answer.linuxPath = linuxPath;
    answer.extendedError = extendedError;
    return answer;
}
