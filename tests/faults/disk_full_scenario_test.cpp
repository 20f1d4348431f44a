// A full disk as scenarios give it (`fail dos-write N`), in the report program as a separate
// process: the same faults the in-process loops walk call by call, here at the two moments a
// person meets first, through the automation interface anyone can use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_scenario.h"
#include "testing/statistics_files.h"
#include "words.h"

namespace tallimo::testing {
namespace {

TEST(FaultDiskFullScenario, TheChoicesOrTheReportCannotBeWritten) {
    const std::string earlier = Words({1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0});
    const std::string chosen = Words({1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0});  // clipboard, no file
    const struct {
        const char* what;
        int write;
        std::vector<std::string> boxes;
        std::string choices;
        bool clipboard;
    } cases[] = {
        // The choices are written first, and a failure there is passed over: the old ones stay.
        {"the choices", 1, {}, earlier, true},
        {"the report", 2, {"System error writing temp file."}, chosen, false},
        {"the report's second line", 3, {"System error writing temp file."}, chosen, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MonthCounts counts;
        counts.count[0][0] = 42;
        ScenarioOptions options;
        options.files = {
            {SeriesDefinitionName(900), WrittenSeriesDefinition("Sample", {"Orders"})},
            {MonthDataName(900, 3, 1994), MonthDataBytes(counts)},
            {"report.ini", earlier},
        };
        const ScenarioRun run =
            RunScenario(TALLIMO_BIN_DIR "/tallorep",
                        "date 1994-04-10\n"
                        "fail dos-write " +
                            std::to_string(c.write) +
                            "\n"
                            "select 127 \"Series 900\"\n"
                            "check 105 off\n"
                            "check 108 on\n"
                            "click 1\n" +
                            (c.boxes.empty() ? "" : "answer OK\n") + "click 270\n",
                        options);
        ASSERT_EQ(run.exitStatus, 0) << run.Summary();
        EXPECT_EQ(BoxTexts(run), c.boxes) << run.Summary();
        EXPECT_TRUE(run.ReadWorkFile("report.ini") == c.choices);
        EXPECT_EQ(run.First("clipboard") != nullptr, c.clipboard) << run.Summary();
    }
}

}  // namespace
}  // namespace tallimo::testing
