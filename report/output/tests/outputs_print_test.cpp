/*
 * Runs whole print jobs through PrintReport and checks the printer calls, the message boxes and
 * the state left behind. The usual path writes a ReportFile, queues an answer for the print dialog
 * and starts the job; the backend logs the printer calls, which the tests compare one by one, from
 * the end, or folded into pages. Page breaks, copies, long lines, formats, cancelling and injected
 * failures are covered. With the default printer, lines lie 50 apart and 54 of them go on a page.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/outputs.h"
#include "output/print_progress.h"
#include "output/report_files.h"
#include "outputs_fixture.h"
#include "platform/commdlg.h"
#include "platform/win.h"
#include "shell/report_program.h"
#include "store/report_request.h"

using namespace platform;

namespace {

// A printed page as the log shows it: the lines drawn between its StartPage and its EndPage.
struct Page {
    std::string firstText, lastText;
    int lines = 0;
    // Both stay 0 on a page without lines, such as the one started after an exactly full page.
    int firstY = 0, lastY = 0;
    bool ended = false;
    bool operator==(const Page&) const = default;
};

// Lets googletest show a page in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Page& page) {
    return out << "{" << page.firstText << " .. " << page.lastText << ", " << page.lines
               << " lines, y " << page.firstY << " .. " << page.lastY
               << (page.ended ? ", ended}" : ", not ended}");
}

// Folds the flat log into pages: StartPage opens one, TextOut adds to the page opened last and
// EndPage marks it ended. Calls before the first StartPage are passed over, and a page cut short
// by an abort keeps ended = false.
std::vector<Page> Pages(const std::vector<PrintCall>& log) {
    std::vector<Page> pages;
    for (const PrintCall& call : log) {
        if (call.call == "StartPage") {
            pages.push_back({});
        } else if (call.call == "EndPage" && !pages.empty()) {
            pages.back().ended = true;
        } else if (call.call == "TextOut" && !pages.empty()) {
            Page& page = pages.back();
            // Each TextOut counts as a line, so a report line drawn in three chunks would count
            // three times. The first call also fixes firstText and firstY; later ones move just
            // the last values.
            if (page.lines++ == 0) {
                page.firstText = call.text;
                page.firstY = call.y;
            }
            page.lastText = call.text;
            page.lastY = call.y;
        }
    }
    return pages;
}

int CountCalls(const std::vector<PrintCall>& log, const std::string& name) {
    int count = 0;
    for (const PrintCall& call : log) {
        count += call.call == name ? 1 : 0;
    }
    return count;
}

class OutputsPrint : public OutputsTest {
  protected:
    // Queues exactly one dialog answer for the one job it runs. Without an answer in the queue the
    // backend would cancel the dialog and nothing would be printed.
    void Print(const std::string& report, PrintAnswer answer = ChosenPrinter()) {
        WriteReport(report);
        backend.printAnswers.push_back(answer);
        PrintReport();
    }

    // Every way out leaves the main window usable and nothing of the job behind.
    void ExpectIdleAgain() {
        EXPECT_TRUE(IsWindowEnabled(MainWindow));
        EXPECT_FALSE(PrintProgressDialog);
        EXPECT_EQ(ReportStream, nullptr);
    }
};

TEST_F(OutputsPrint, AsksForThePrinterWithTheReducedTemplate) {
    // The job is cancelled at the dialog, so no report has to be written: just the request is
    // examined.
    backend.printAnswers.push_back(PrintDialogCancelled());
    PrintReport();

    ASSERT_EQ(backend.printRequests.size(), 1u);
    const PRINTDLG& request = backend.printRequests[0];
    EXPECT_EQ(request.lStructSize, 52u);
    EXPECT_EQ(request.hwndOwner, ReportDialog);
    EXPECT_EQ(request.hInstance, ::ProgramInstance);
    EXPECT_EQ(request.Flags, 0x410Cu);
    EXPECT_EQ(backend.printTemplates[0], "D_COMPRN");
    // With neither a device mode nor device names handed in, the dialog starts from the default
    // printer.
    EXPECT_FALSE(request.hDevMode);
    EXPECT_FALSE(request.hDevNames);
    EXPECT_FALSE(request.hDC);
    EXPECT_EQ(request.nCopies, 0);
}

// A height of 48 and a leading of 2 make a line height of 50, and the first line lies one line
// height down, so y runs 50, 100, 150. The empty report line gets a TextOut with an empty text and
// keeps its place on the page.
TEST_F(OutputsPrint, PrintsLinesOneLineHeightApartBelowTheTop) {
    // The focus starts in the report dialog, so finding it on the main window afterwards shows
    // that the job moved it.
    SetFocus(ReportDialog);
    Print("Statistics\r\n\r\nLine 3\r\n");

    const std::vector<PrintCall> expected = {
        StartDocCall(),   Call("StartPage"),      Text(0, 50, "Statistics"),
        Text(0, 100, ""), Text(0, 150, "Line 3"), Call("EndPage"),
        Call("EndDoc"),   Call("DeleteDC"),
    };
    EXPECT_EQ(backend.printLog, expected);
    EXPECT_TRUE(backend.messageBoxes.empty());
    EXPECT_FALSE(backend.mainEnabledWhilePrinting);
    EXPECT_TRUE(backend.progressShownWhilePrinting);
    EXPECT_EQ(GetFocus(), MainWindow);
    ExpectIdleAgain();
}

// 54 lines fill the page, the last one at y = 54 * 50 = 2700. The page break comes before the end
// of the file is noticed, so a second StartPage is logged; as no line follows, that page is not
// ended and EndDoc comes directly after it.
TEST_F(OutputsPrint, AFullPageIsEndedAndTheEmptyNextPageNever) {
    Print(NumberedLines(54));

    const std::vector<Page> expected = {
        {"Line 1", "Line 54", 54, 50, 2700, true},
        {"", "", 0, 0, 0, false},
    };
    EXPECT_EQ(Pages(backend.printLog), expected);
    EXPECT_EQ(CountCalls(backend.printLog, "EndPage"), 1);
    const std::vector<PrintCall> tail(backend.printLog.end() - 4, backend.printLog.end());
    EXPECT_EQ(tail, (std::vector<PrintCall>{Call("EndPage"), Call("StartPage"), Call("EndDoc"),
                                            Call("DeleteDC")}));
}

TEST_F(OutputsPrint, EachCopyStartsOnAFreshPageFromTheStartOfTheFile) {
    Print(NumberedLines(70), ChosenPrinter(2));

    const std::vector<Page> expected = {
        {"Line 1", "Line 54", 54, 50, 2700, true},
        {"Line 55", "Line 70", 16, 50, 800, true},
        {"Line 1", "Line 54", 54, 50, 2700, true},
        {"Line 55", "Line 70", 16, 50, 800, true},
    };
    EXPECT_EQ(Pages(backend.printLog), expected);
    // The last entry is DeleteDC, so the call that closes the document is the one before it.
    EXPECT_EQ(backend.printLog.end()[-2], Call("EndDoc"));
    ExpectIdleAgain();
}

// The 250 characters are drawn as 99, 99 and 52. All three chunks share y = 50, and each starts
// where the one before it ended: at an average width of 20, x is 99 * 20 = 1980 and then 198 * 20
// = 3960.
TEST_F(OutputsPrint, ALongLineIsDrawnInChunksOnOnePrintedLine) {
    std::string line;
    for (int i = 0; i < 250; ++i) {
        line += static_cast<char>('a' + i % 26);
    }
    Print(line + "\r\nnext\r\n");

    const std::vector<PrintCall> expected = {
        StartDocCall(),
        Call("StartPage"),
        Text(0, 50, line.substr(0, 99)),
        Text(99 * 20, 50, line.substr(99, 99)),
        Text(198 * 20, 50, line.substr(198)),
        Text(0, 100, "next"),
        Call("EndPage"),
        Call("EndDoc"),
        Call("DeleteDC"),
    };
    EXPECT_EQ(backend.printLog, expected);
}

// The ten digits, the tab and 88 letters fill the first chunk of 99. Widening replaces its tab by
// 6 blanks, so 104 characters are drawn and the second chunk starts at 104 * 20 = 2080. Counting
// the 99 characters read instead would place it over the end of the first.
TEST_F(OutputsPrint, CaptionedWideningAppliesToTheFirstChunkOfALineOnly) {
    const std::string rest(88, 'r');
    const std::string line = "0123456789\t" + rest + "\t1\t2\r\n";
    Print(line);

    ASSERT_GE(backend.printLog.size(), 4u);
    EXPECT_EQ(backend.printLog[2], Text(0, 50, "0123456789      " + rest));
    EXPECT_EQ(backend.printLog[3], Text(104 * 20, 50, "\t1\t2"));
}

TEST_F(OutputsPrint, TabSeparatedReportsKeepTheirTabs) {
    // The job takes the format from this global request, so it has to be set before printing. In
    // the captioned format both lines below would be widened.
    ReportRequest.format = ReportFormat::TabSeparated;
    Print("0123456789\t12\t3\r\n\t\tMon\r\n");

    ASSERT_GE(backend.printLog.size(), 4u);
    EXPECT_EQ(backend.printLog[2], Text(0, 50, "0123456789\t12\t3"));
    EXPECT_EQ(backend.printLog[3], Text(0, 100, "\t\tMon"));
}

// The expected pages fit a count of page height / line height - 6: 3000 / 50 - 6 = 54 by default,
// but 300 / 50 - 6 = 0 and 100 / 50 - 6 = -4 here. Such a count must still let one line onto each
// page, or the job would not get through the report.
TEST_F(OutputsPrint, WhenNoLineFitsEveryLineGetsAPageOfItsOwn) {
    // In the last row height and leading are both 0, so the line height is 0 as well: it cannot
    // serve as a divisor, and each line is drawn at y = 0.
    struct Case {
        const char* name;
        PrinterSetup printer;
        int y;
    } const cases[] = {
        {"exactly none fits", {300, 48, 2, 20}, 50},
        {"fewer than none", {100, 48, 2, 20}, 50},
        {"a font without height", {3000, 0, 0, 20}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows over all jobs of a test, so it is emptied to let Pages() see this case
        // alone.
        backend.printLog.clear();
        Print(NumberedLines(3), ChosenPrinter(1, c.printer));
        const std::vector<Page> expected = {
            {"Line 1", "Line 1", 1, c.y, c.y, true},
            {"Line 2", "Line 2", 1, c.y, c.y, true},
            {"Line 3", "Line 3", 1, c.y, c.y, true},
            {"", "", 0, 0, 0, false},
        };
        EXPECT_EQ(Pages(backend.printLog), expected);
        EXPECT_EQ(backend.printLog.end()[-2], Call("EndDoc"));
    }
}

TEST_F(OutputsPrint, CancelInTheProgressDialogAbortsTheJobSilently) {
    SetFocus(ReportDialog);
    // The click comes with the third of ten lines, so neither the remaining lines nor the second
    // copy are drawn. The open page is not ended either: AbortDoc takes the place of EndPage and
    // EndDoc.
    backend.cancelAfterTextOuts = 3;
    Print(NumberedLines(10), ChosenPrinter(2));

    const std::vector<PrintCall> expected = {
        StartDocCall(),         Call("StartPage"), Text(0, 50, "Line 1"), Text(0, 100, "Line 2"),
        Text(0, 150, "Line 3"), Call("AbortDoc"),  Call("DeleteDC"),
    };
    EXPECT_EQ(backend.printLog, expected);
    EXPECT_TRUE(backend.messageBoxes.empty());
    EXPECT_TRUE(PrintCancelled);
    EXPECT_EQ(GetFocus(), MainWindow);
    ExpectIdleAgain();
}

TEST_F(OutputsPrint, CancelJustBeforeAPageEndsStopsTheJobAtEndPage) {
    // The click is taken by the abort procedure during the page's last TextOut, so the page
    // is refused at EndPage.
    backend.cancelAfterTextOuts = 54;
    // Six lines more than a page holds, so that the cancelled EndPage is the one of a page break
    // and not the one at the end of the copy.
    Print(NumberedLines(60));

    EXPECT_EQ(CountCalls(backend.printLog, "TextOut"), 54);
    // The refused call leaves no entry in the log.
    EXPECT_EQ(CountCalls(backend.printLog, "EndPage"), 0);
    EXPECT_EQ(backend.printLog.end()[-2], Call("AbortDoc"));
    EXPECT_TRUE(backend.messageBoxes.empty());
    ExpectIdleAgain();
}

TEST_F(OutputsPrint, CancellingThePrintDialogPrintsAndShowsNothing) {
    WriteReport(NumberedLines(3));
    // Set beforehand to show that a new job clears what a cancelled one left, even if it goes no
    // further than the print dialog.
    PrintCancelled = TRUE;
    backend.printAnswers.push_back(PrintDialogCancelled());
    PrintReport();
    EXPECT_FALSE(PrintCancelled);
    EXPECT_TRUE(backend.printLog.empty());
    EXPECT_TRUE(backend.messageBoxes.empty());

    // The next job starts from the default printer again.
    backend.printAnswers.push_back(ChosenPrinter());
    PrintReport();
    ASSERT_EQ(backend.printRequests.size(), 2u);
    EXPECT_FALSE(backend.printRequests[1].hDevMode);
    EXPECT_FALSE(backend.printRequests[1].hDevNames);
    EXPECT_EQ(CountCalls(backend.printLog, "EndDoc"), 1);
}

// One way a job can fail, with the message it must show and the calls it must end on.
struct FailureCase {
    const char* name;
    const char* fault;  // injected fault, or nullptr
    // Which call of the fault's kind fails, counted from 1; 0 goes with the cases that inject no
    // fault.
    int nth;
    PrintAnswer answer;
    bool reportMissing;
    const char* text;  // the one message, or nullptr
    const char* caption;
    UINT icon;
    // Compared with as many calls from the end of the log; an empty list therefore matches any
    // log.
    std::vector<PrintCall> tail;  // the last calls of the log
};

// Apart from the missing file, the report has 60 lines: a page of 54 and one of 6, whose last line
// lies at 6 * 50 = 300. That gives the job a second StartPage and a second EndPage to fail at. The
// failing call itself is not logged: when StartDoc fails, DeleteDC is what remains.
TEST_F(OutputsPrint, EachFailureTellsItsOwnMessageAndEndsTheJob) {
    const PrintAnswer chosen = ChosenPrinter();
    const PrintAnswer failing = PrintDialogFailing(PDERR_NODEFAULTPRN);
    const std::vector<FailureCase> cases = {
        {"print dialog fails",
         nullptr,
         0,
         failing,
         false,
         "Error starting Print Dialog.\r\n\n",
         "System Error",
         MB_ICONEXCLAMATION,
         {}},
        {"StartDoc fails",
         "startdoc",
         1,
         chosen,
         false,
         "Unable to start print job",
         ReportWindowTitle,
         MB_ICONEXCLAMATION,
         {Call("DeleteDC")}},
        {"the ReportFile is missing",
         nullptr,
         0,
         chosen,
         true,
         "Print request failed.\r\n\nSystem error opening temp file.",
         ReportWindowTitle,
         MB_ICONEXCLAMATION,
         {StartDocCall(), Call("AbortDoc"), Call("DeleteDC")}},
        {"the first StartPage fails",
         "startpage",
         1,
         chosen,
         false,
         "Unable to start print job",
         ReportWindowTitle,
         MB_ICONINFORMATION,
         {StartDocCall(), Call("AbortDoc"), Call("DeleteDC")}},
        {"TextOut fails",
         "textout",
         2,
         chosen,
         false,
         "Printing interrupted.",
         ReportWindowTitle,
         MB_ICONINFORMATION,
         {Text(0, 50, "Line 1"), Call("AbortDoc"), Call("DeleteDC")}},
        {"the second StartPage fails",
         "startpage",
         2,
         chosen,
         false,
         "Printing interrupted.",
         ReportWindowTitle,
         MB_ICONINFORMATION,
         {Text(0, 2700, "Line 54"), Call("EndPage"), Call("AbortDoc"), Call("DeleteDC")}},
        // A printer that fails at the end of a page is told like any other failure; only a
        // Cancel (SP_APPABORT) ends the job without a word.
        {"EndPage fails",
         "endpage",
         1,
         chosen,
         false,
         "Printing interrupted.",
         ReportWindowTitle,
         MB_ICONINFORMATION,
         {Text(0, 2700, "Line 54"), Call("AbortDoc"), Call("DeleteDC")}},
        // A report file that fails while it is read gives up the job: the rest of the report
        // is not on the paper, and the job is not ended as if it were.
        {"the report cannot be read on",
         "dos-read",
         2,
         chosen,
         false,
         "Printing interrupted.  Temp file access error.",
         ReportWindowTitle,
         MB_ICONINFORMATION,
         {Text(0, 50, "Line 1"), Call("AbortDoc"), Call("DeleteDC")}},
        {"EndPage fails at the end of the copy",
         "endpage",
         2,
         chosen,
         false,
         "Printing interrupted.",
         ReportWindowTitle,
         MB_ICONINFORMATION,
         {Text(0, 300, "Line 60"), Call("AbortDoc"), Call("DeleteDC")}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults, log and messages outlive a case. A fault that was not used up would strike the
        // next one, and old messages would break the count of one.
        ClearFaults();
        backend.printLog.clear();
        backend.messageBoxes.clear();
        if (c.fault != nullptr) {
            InjectFault(c.fault, c.nth);
        }
        if (c.reportMissing) {
            // The file written by the cases before is still there and has to go. Print() cannot be
            // used here, as it would write a new one.
            std::filesystem::remove(ReportFileNames.reportFile);
            backend.printAnswers.push_back(c.answer);
            PrintReport();
        } else {
            Print(NumberedLines(60), c.answer);
        }

        if (c.text == nullptr) {
            EXPECT_TRUE(backend.messageBoxes.empty());
        } else {
            // An ASSERT, because the access to the first element below needs it to exist.
            ASSERT_EQ(backend.messageBoxes.size(), 1u);
            const MessageBoxInfo& box = backend.messageBoxes[0];
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.caption, c.caption);
            EXPECT_EQ(box.type, MB_OK | c.icon);
            EXPECT_EQ(box.owner, ReportDialog);
        }
        // Keeps the iterator arithmetic below in range: stepping back before the start of the log
        // is undefined.
        ASSERT_GE(backend.printLog.size(), c.tail.size());
        const std::vector<PrintCall> tail(backend.printLog.end() - c.tail.size(),
                                          backend.printLog.end());
        EXPECT_EQ(tail, c.tail);
        // This also holds for the empty tail, where the comparison above proves nothing.
        EXPECT_EQ(CountCalls(backend.printLog, "EndDoc"), 0);
        ExpectIdleAgain();
    }
}

// A progress dialog that cannot be created costs one message, shown without an owner window. The
// job itself carries on: all 3 lines are drawn and the document is ended with EndDoc, not aborted.
TEST_F(OutputsPrint, WithoutTheProgressDialogPrintingGoesOn) {
    InjectFault("createdialog", 1);
    Print(NumberedLines(3));

    ASSERT_EQ(backend.messageBoxes.size(), 1u);
    const MessageBoxInfo& box = backend.messageBoxes[0];
    EXPECT_EQ(box.text, "Unable to display dialog");
    EXPECT_EQ(box.caption, "System Error");
    EXPECT_EQ(box.type, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
    EXPECT_FALSE(box.owner);
    EXPECT_EQ(CountCalls(backend.printLog, "TextOut"), 3);
    EXPECT_EQ(backend.printLog.end()[-2], Call("EndDoc"));
    ExpectIdleAgain();
}

}  // namespace
