/*
 * Checks what CopyReportToClipboard leaves on the recorded clipboard, what it returns and which
 * message boxes it raises. Each test writes a report file through the fixture, except the one
 * about a missing file, and may arm a fault in the platform layer before making the copy. The
 * results are then read from the fixture's backend, which keeps them until they are cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "output/outputs.h"
#include "output/report_files.h"
#include "outputs_fixture.h"
#include "platform/win.h"
#include "shell/report_program.h"
#include "store/report_request.h"

using namespace platform;

namespace {

using OutputsClipboard = OutputsTest;

const char NoMemoryText[] = "Insufficient memory.\r\n\nReport not copied to Clipboard.";

// Each line takes width + 2 bytes, so 700 lines of 120 make 85,400 bytes. The letter changes from
// line to line and repeats after 26, which makes lost or swapped lines show up in a comparison.
std::string LinesOfWidth(int count, int width) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += std::string(static_cast<std::size_t>(width), static_cast<char>('a' + i % 26));
        lines += "\r\n";
    }
    return lines;
}

TEST_F(OutputsClipboard, TheClipboardGetsTheWholeReportAndOneZero) {
    // The two 64 KiB cases sit on either side of the boundary once the terminating zero is added:
    // 65,534 + 2 bytes need a block of 65,537, and 65,533 + 2 need exactly 65,536.
    struct Case {
        const char* name;
        std::string report;
    } const cases[] = {
        {"a short report", "Statistics for April 1994\r\n\r\n\tMon\tTue\r\n"},
        {"lines longer than the read buffer", LinesOfWidth(3, 1500)},
        {"above 64 KiB", LinesOfWidth(700, 120)},
        {"exactly 64 KiB", std::string(65534, 'x') + "\r\n"},
        {"exactly 64 KiB less the zero", std::string(65533, 'y') + "\r\n"},
        {"an empty report", ""},
        {"Windows-1252 bytes", "Caf\xe9\t\xbd\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backend lives through the whole loop, so the previous case's entry has to go before
        // the size is checked against one.
        backend.clipboard.clear();
        WriteReport(c.report);

        EXPECT_TRUE(CopyReportToClipboard(ReportDialog));

        EXPECT_TRUE(backend.messageBoxes.empty());
        ASSERT_EQ(backend.clipboard.size(), 1u);
        EXPECT_EQ(backend.clipboard[0].format, CF_TEXT);
        EXPECT_TRUE(backend.clipboard[0].bytes == c.report);
        // The block counts one zero beyond the text, so the empty report still gives a block of
        // one byte.
        EXPECT_EQ(backend.clipboard[0].size, c.report.size() + 1);
    }
}

TEST_F(OutputsClipboard, AnOpenReportStreamIsClosedFirst) {
    WriteReport("x\r\n");
    ASSERT_TRUE(OpenStreamSlot(&ReportStream, ReportFileNames.reportFile, "rb"));
    EXPECT_TRUE(CopyReportToClipboard(ReportDialog));
    EXPECT_EQ(ReportStream, nullptr);
    ASSERT_EQ(backend.clipboard.size(), 1u);
}

TEST_F(OutputsClipboard, AMissingReportFileIsReported) {
    // No report was written in this test, so opening the file fails.
    EXPECT_FALSE(CopyReportToClipboard(ReportDialog));

    ASSERT_EQ(backend.messageBoxes.size(), 1u);
    const MessageBoxInfo& box = backend.messageBoxes[0];
    EXPECT_EQ(box.text, "System error opening temp file.\r\n\nr,Report not copied to Clipboard.");
    EXPECT_EQ(box.caption, ReportWindowTitle);
    EXPECT_EQ(box.type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(box.owner, ReportDialog);
    EXPECT_TRUE(backend.clipboard.empty());
}

// Every allocation and lock the copy makes fails once in turn.
TEST_F(OutputsClipboard, EachMemoryFailureIsReportedAndCopiesNothing) {
    struct Case {
        const char* fault;
        int nth;
    } const cases[] = {
        {"globalalloc", 1}, {"globalalloc", 2}, {"globallock", 1},
        {"globallock", 2},  {"globallock", 3},
    };
    WriteReport("Statistics\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + " " + std::to_string(c.nth));
        // The fault is armed afresh for each case, and the boxes are cleared so that the count of
        // one belongs to this case alone. The clipboard is not cleared, since no failing case may
        // put anything on it.
        ClearFaults();
        backend.messageBoxes.clear();
        InjectFault(c.fault, c.nth);

        EXPECT_FALSE(CopyReportToClipboard(ReportDialog));

        ASSERT_EQ(backend.messageBoxes.size(), 1u);
        EXPECT_EQ(backend.messageBoxes[0].text, NoMemoryText);
        EXPECT_EQ(backend.messageBoxes[0].type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_TRUE(backend.clipboard.empty());
    }
    // With the faults used up the same report goes through.
    ClearFaults();
    EXPECT_TRUE(CopyReportToClipboard(ReportDialog));
    EXPECT_EQ(backend.clipboard.size(), 1u);
}

// A report file that fails while it is read would put a piece of the report on the clipboard.
TEST_F(OutputsClipboard, AReportThatCannotBeReadToItsEndIsReportedAndCopiesNothing) {
    WriteReport(LinesOfWidth(3, 1500));
    // The report is 4,506 bytes long, and it is the second read that fails, after a first one has
    // delivered data.
    InjectFault("dos-read", 2);

    EXPECT_FALSE(CopyReportToClipboard(ReportDialog));

    EXPECT_TRUE(backend.clipboard.empty());
    ASSERT_EQ(backend.messageBoxes.size(), 1u);
    EXPECT_EQ(backend.messageBoxes[0].text,
              "System error reading temp file.\r\n\nReport not copied to Clipboard.");
    EXPECT_EQ(backend.messageBoxes[0].type, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(OutputsClipboard, AClipboardThatWillNotTakeTheTextIsNotReported) {
    for (const char* fault : {"clipboard", "setclipboarddata"}) {
        SCOPED_TRACE(fault);
        ClearFaults();
        InjectFault(fault, 1);
        WriteReport("Statistics\r\n");

        // TRUE here does not prove that the text arrived: a clipboard that refuses it still gives
        // TRUE and no message box, unlike the memory and file failures above.
        EXPECT_TRUE(CopyReportToClipboard(ReportDialog));

        EXPECT_TRUE(backend.messageBoxes.empty());
        EXPECT_TRUE(backend.clipboard.empty());
    }
}

}  // namespace
