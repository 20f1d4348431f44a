// What both layouts do when their files fail them: a scratch or report file that cannot be
// opened, a write that fails part way (a disk that fills up), a link planted on a scratch name.
// One table over the column and the row layout, since both must behave alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "generator/tests/report_fixture.h"
#include "output/report_files.h"
#include "platform/backend.h"
#include "store/month_data.h"
#include "test_env.h"

namespace {

using P = ReportPeriod;

class GeneratorFailures : public FrontDeskReport {
  protected:
    // The stream globals are all closed after a failed run.
    void ExpectNoStreamOpen() {
        EXPECT_EQ(ReportStream, nullptr);
        EXPECT_EQ(MonthTotalsStream, nullptr);
        EXPECT_EQ(DailyFiguresStream, nullptr);
    }
};

const Request MarchAndAprilDailyAndMonthly = {.period = P::MultipleMonths,
                                              .firstMonth = 3,
                                              .firstYear = 1994,
                                              .lastMonth = 4,
                                              .lastYear = 1994,
                                              .daily = true,
                                              .monthly = true};

const char* Layout(bool categoryPerColumn) {
    return categoryPerColumn ? "column layout" : "row layout";
}

TEST_F(GeneratorFailures, AFileThatCannotBeOpenedIsReportedOnce) {
    struct Case {
        bool categoryPerColumn;
        const char* blocked;  // a directory of the file's name keeps it from being opened
        Request request;
    } const cases[] = {
        {true, "rep007.tmp", DailyAndPeriodTotal},
        {true, "rep007d.tmp", DailyAndPeriodTotal},
        {true, "rep007m.tmp", MarchAndAprilDailyAndMonthly},
        {false, "rep007.tmp", MarchAndAprilDailyAndMonthly},
        {false, "rep007d.tmp", MarchAndAprilDailyAndMonthly},
        {false, "rep007m.tmp", MarchAndAprilDailyAndMonthly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blocked << ", " << Layout(c.categoryPerColumn));
        backend.messageBoxes.clear();
        RemoveReportFiles();  // what the case before left on disk
        std::filesystem::create_directory(c.blocked);
        EXPECT_EQ(Run(c.request, c.categoryPerColumn), "");
        ASSERT_EQ(backend.messageBoxes.size(), 1u);
        EXPECT_EQ(backend.messageBoxes[0].text, "System error opening temp file.");
        EXPECT_EQ(backend.messageBoxes[0].caption, "Tallimo  -  Create Report");
        EXPECT_EQ(backend.messageBoxes[0].type, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        ExpectNoStreamOpen();
        std::filesystem::remove(c.blocked);
    }
}

TEST_F(GeneratorFailures, AFileThatCannotBeWrittenWholeIsReportedOnce) {
    // Each write of the run fails in turn, as on a disk that fills up there: the run that
    // meets it fails with the one message and no stream left open, whichever of the three files
    // it was writing; past the last write the report is whole.
    for (const bool categoryPerColumn : {true, false}) {
        SCOPED_TRACE(Layout(categoryPerColumn));
        const std::string whole = Run(MarchAndAprilDailyAndMonthly, categoryPerColumn);
        ASSERT_FALSE(whole.empty());
        int failed = 0;
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(nth);
            ASSERT_LT(nth, 10000) << "the writes never ran out";
            backend.messageBoxes.clear();
            RemoveReportFiles();
            platform::InjectFault("dos-write", nth);
            const std::string report = Run(MarchAndAprilDailyAndMonthly, categoryPerColumn);
            platform::ClearFaults();
            if (!report.empty()) {
                EXPECT_EQ(report, whole);
                EXPECT_TRUE(backend.messageBoxes.empty());
                break;
            }
            ++failed;
            ASSERT_EQ(backend.messageBoxes.size(), 1u);
            EXPECT_EQ(backend.messageBoxes[0].text, "System error writing temp file.");
            EXPECT_EQ(backend.messageBoxes[0].type, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            ExpectNoStreamOpen();
        }
        EXPECT_GE(failed, 3);  // a write into each of the three files at the least
    }
}

// Anyone who can write the directory can plant a link on the scratch names, which are known;
// the report is written into files of the program's own all the same, in either layout, and the
// link's target is never written.
TEST_F(GeneratorFailures, ALinkPlantedOnAScratchNameLeavesItsTargetAlone) {
    TALLIMO_NEEDS_SYMLINKS();
    for (const bool categoryPerColumn : {true, false}) {
        const std::string whole = Run(MarchAndAprilDailyAndMonthly, categoryPerColumn);
        ASSERT_FALSE(whole.empty());
        for (const char* name : {"rep007.tmp", "rep007d.tmp", "rep007m.tmp"}) {
            SCOPED_TRACE(testing::Message() << name << ", " << Layout(categoryPerColumn));
            RemoveReportFiles();
            WriteWholeFile("precious.txt", "the user's own");
            std::filesystem::create_symlink("precious.txt", name);
            std::filesystem::create_symlink("nothing-yet.txt", "REP007D.TMP");
            EXPECT_EQ(Run(MarchAndAprilDailyAndMonthly, categoryPerColumn), whole);
            EXPECT_EQ(ReadWholeFile("precious.txt"), "the user's own");
            EXPECT_FALSE(std::filesystem::exists("nothing-yet.txt"));
            EXPECT_FALSE(std::filesystem::is_symlink(name));
            std::filesystem::remove("REP007D.TMP");
        }
    }
}

}  // namespace
