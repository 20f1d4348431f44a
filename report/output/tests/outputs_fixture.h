// What the outputs' tests share: a backend that answers the common dialogs from queues and
// records what leaves the program (clipboard, exec, message boxes, every printer call), and a
// fixture with the report program's windows and a ReportFile in a scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "testing/recording_backend.h"
#include "testing/scratch_directory.h"

// The printer's metrics, as the `printer` line of a scenario gives them.
struct PrinterSetup {
    int vertres = 3000;
    int height = 48;
    int leading = 2;
    int avgWidth = 20;
};

// One call that reached the printer: StartDoc (text: the document name), StartPage, TextOut,
// EndPage, EndDoc, AbortDoc or DeleteDC.
struct PrintCall {
    std::string call;
    int x = 0, y = 0;
    std::string text;
};
std::ostream& operator<<(std::ostream& out, const PrintCall& call);
bool operator==(const PrintCall& a, const PrintCall& b);

struct PrintAnswer {
    platform::PrintDialogAnswer::Kind kind = platform::PrintDialogAnswer::Chosen;
    int copies = 1;
    PrinterSetup printer;
    platform::DWORD extendedError = 0;
};

PrintAnswer ChosenPrinter(int copies = 1, PrinterSetup printer = {});
PrintAnswer PrintDialogCancelled();
PrintAnswer PrintDialogFailing(platform::DWORD extendedError);
platform::SaveDialogAnswer SaveAnswer(platform::SaveDialogAnswer::Kind kind,
                                      const std::string& linuxPath = "",
                                      platform::DWORD extendedError = 0);

// What the Save As dialog was asked, read while the request was still the program's own.
struct SaveRequest {
    platform::OPENFILENAME fields;
    std::string initialFile;
    std::vector<std::string> filter;  // descriptions and patterns in order
    std::string title, defaultExtension;
};

struct ClipboardSetting {
    platform::UINT format;
    std::string bytes;
    platform::DWORD size;
};

struct ExecCall {
    std::string commandLine, directory;
};

class OutputsBackend : public RecordingBackend {
  public:
    std::deque<platform::SaveDialogAnswer> saveAnswers;  // none left: Cancel
    std::vector<SaveRequest> saveRequests;
    std::deque<PrintAnswer> printAnswers;  // none left: Cancel
    std::vector<platform::PRINTDLG> printRequests;
    std::vector<std::string> printTemplates;
    std::vector<PrintCall> printLog;
    // Cancel is clicked in the progress dialog after this many TextOut calls (-1: never).
    int cancelAfterTextOuts = -1;
    // The window enabled states seen at the first TextOut.
    bool mainEnabledWhilePrinting = true;
    bool progressShownWhilePrinting = false;

    std::vector<ClipboardSetting> clipboard;
    std::vector<ExecCall> execs;

    platform::SaveDialogAnswer AskSaveFileName(const platform::OPENFILENAME& request) override;
    platform::PrintDialogAnswer AskPrinter(const platform::PRINTDLG& request) override;
    void ClipboardSet(platform::UINT format, const std::string& bytes,
                      platform::DWORD blockSize) override;
    platform::UINT Exec(const std::string& commandLine, const std::string& directory) override;

    void TextOutSeen();  // called by the recording printer
  private:
    int textOuts_ = 0;
};

class OutputsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the ReportFile of series 7 (rep007.tmp) with exactly these bytes.
    void WriteReport(const std::string& bytes);
    // The texts of the message boxes shown, in order.
    std::vector<std::string> MessageTexts() const;

    ScratchDirectory directory;
    OutputsBackend backend;
};

// `count` report lines "Line 1" ... each ended by CR LF.
std::string NumberedLines(int count);
// Entries of expected call tables: a call without arguments, StartDoc of the report, a TextOut.
PrintCall Call(const std::string& call);
PrintCall StartDocCall();
PrintCall Text(int x, int y, const std::string& text);
