// A FIFO where the report program reads one of its files: tallo.ini, report.ini, a series
// definition or a month file. Opening a FIFO for reading waits for a writer that never comes;
// the program must treat it as a file that cannot be read and end its run all the same. The
// scenario runner's time-out is the watchdog: a run that hangs is killed and fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "run_scenario.h"
#include "testing/statistics_files.h"
#include "words.h"

namespace tallimo::testing {
namespace {

TEST(FaultOddFilesScenario, AFifoInPlaceOfAFileEndsTheRunAsAnUnreadableFile) {
    MonthCounts counts;
    counts.count[0][0] = 42;
    const std::string choices = Words({1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0});  // to the clipboard
    const std::string run900 =
        "select 127 \"Series 900\"\n"
        "check 105 off\n"
        "check 108 on\n"
        "click 1\n"
        "click 270\n";
    const struct {
        const char* name;
        std::string scenario;
        const char* box;           // the start of the one box expected, "" for none
        const char* clipboardHas;  // "" when no report reaches the clipboard
    } cases[] = {
        // Without tallo.ini nothing says which series the buttons count: 900 is chosen.
        {"tallo.ini", run900, "", "Statistics for 03/94      Series 900:  Sample"},
        {"report.ini", run900, "", "Statistics for 03/94      Series 900:  Sample"},
        // No line for series 900: the default series is preselected, which has no statistics.
        {"ser900.ini", "answer OK\nclick 1\nclick 270\n",
         "Can't create report.  There are no saved statistics in the selected series.", ""},
        // Not listed as a month with statistics; a typed period that reaches it is asked about,
        // and the month counts zero.
        {"s9009403.dat",
         "select 127 \"Series 900\"\n"
         "click 115\n"
         "type 128 \"02/01/94\"\n"
         "type 129 \"03/31/94\"\n"
         "check 105 off\n"
         "check 108 on\n"
         "answer OK\n"
         "click 1\n"
         "click 270\n",
         "The date range you selected,", "PERIOD TOTAL:\t     42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioOptions options;
        options.files = {
            {"tallo.ini", Words({0, 0, 900, 0, 0, 0, 0, 0})},
            {SeriesDefinitionName(900), WrittenSeriesDefinition("Sample", {"Orders"})},
            {MonthDataName(900, 2, 1994), MonthDataBytes(counts)},
            {MonthDataName(900, 3, 1994), MonthDataBytes(counts)},
            {"report.ini", choices},
        };
        const std::string name = c.name;
        options.prepare = [name](const std::string& work) {
            const std::string path = work + "/" + name;
            std::remove(path.c_str());
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        };
        const ScenarioRun run =
            RunScenario(TALLIMO_BIN_DIR "/tallorep", "date 1994-04-10\n" + c.scenario, options);
        ASSERT_EQ(run.failure, "") << run.Summary();
        ASSERT_EQ(run.exitStatus, 0) << run.Summary();
        const std::vector<std::string> boxes = BoxTexts(run);
        if (*c.box == '\0') {
            EXPECT_TRUE(boxes.empty()) << run.Summary();
        } else {
            ASSERT_EQ(boxes.size(), 1u) << run.Summary();
            EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
        }
        const JsonValue* clipboard = run.First("clipboard");
        if (*c.clipboardHas == '\0') {
            EXPECT_EQ(clipboard, nullptr) << run.Summary();
        } else {
            ASSERT_NE(clipboard, nullptr) << run.Summary();
            EXPECT_NE(clipboard->StringOf("data").find(c.clipboardHas), std::string::npos)
                << run.Summary();
        }
        struct stat info {};
        ASSERT_EQ(lstat((run.workDirectory + "/" + name).c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
    }
}

}  // namespace
}  // namespace tallimo::testing
