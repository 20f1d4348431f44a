// `tallimo report` against the report program's dialog: for each table row the dialog is run
// through a scenario and saves its report, then tallimo is run in the same directory with the
// same choices, and the two reports must be the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_scenario.h"
#include "tallimo_run.h"
#include "testing/statistics_files.h"

namespace {

using tallimo::testing::RunScenario;
using tallimo::testing::ScenarioOptions;
using tallimo::testing::ScenarioRun;

// Series 7, "Front Desk", with the captions Calls and Walk-ins (8 characters, so the column
// layout asks whether to cut them) and a caption with a comma and a Windows-1252 letter; months
// 03/94, 04/94, 12/94 and 01/95, each day's counts different.
ScenarioOptions FrontDesk() {
    ScenarioOptions options;
    options.arguments = {"/7"};
    options.files = {
        {SeriesDefinitionName(7),
         WrittenSeriesDefinition("Front Desk", {"Calls", "Walk-ins", "Caf\xe9, bar"})}};
    const int months[][2] = {{3, 1994}, {4, 1994}, {12, 1994}, {1, 1995}};
    for (const auto& [month, year] : months) {
        MonthCounts counts;
        for (int day = 0; day < 31; ++day) {
            for (int category = 0; category < 3; ++category) {
                counts.count[day][category] = (day * 7 + month * 3 + category * 11) % 40;
            }
        }
        options.files.push_back({MonthDataName(7, month, year), MonthDataBytes(counts)});
    }
    return options;
}

struct Case {
    const char* name;
    const char* dialog;  // the scenario lines before OK; the dialog saves to saved.txt
    std::vector<std::string> command;
};

const Case kCases[] = {
    {"range, daily and total, totals last, captions cut",
     "click 115\ntype 128 \"3/30/94\"\ntype 129 \"4/2/94\"\ncheck 116 on\ncheck 117 on\n"
     "click 124\nanswer Yes\n",
     {"--from", "3/30/94", "--to", "1994-04-02", "--daily", "--period", "--totals", "last",
      "--truncate-captions"}},
    {"range in CSV",
     "click 115\ntype 128 \"3/30/94\"\ntype 129 \"4/2/94\"\ncheck 116 on\ncheck 117 on\n"
     "click 124\nclick 103\n",
     {"--from", "1994-03-30", "--to", "1994-04-02", "--daily", "--period", "--totals", "last",
      "--format", "csv"}},
    {"several months, monthly and period totals, captions kept",
     "click 114\nselect 110 \"     03 / 94\"\nselect 130 \"     04 / 94\"\ncheck 119 on\n"
     "check 117 on\nanswer No\n",
     {"--months", "1994-03..1994-04", "--monthly", "--period"}},
    {"one month, the dialog's defaults",
     "select 130 \"     04 / 94\"\nanswer No\n",
     {"--month", "1994-04"}},
    {"rows, range over the new year, totals first",
     "click 122\nclick 115\ntype 128 \"12/31/94\"\ntype 129 \"1/2/95\"\ncheck 116 on\n",
     {"--layout", "rows", "--from", "1994-12-31", "--to", "1995-01-02", "--daily", "--period"}},
    {"rows, several months in TSV, totals last",
     "click 122\nclick 104\nclick 124\nclick 114\nselect 110 \"     03 / 94\"\n"
     "select 130 \"     04 / 94\"\ncheck 119 on\ncheck 116 on\n",
     {"--layout", "rows", "--format", "tsv", "--totals", "last", "--months", "1994-03..1994-04",
      "--monthly", "--daily", "--period"}},
    {"months without data inside the period, counted as zero",
     "click 115\ntype 128 \"3/30/94\"\ntype 129 \"12/2/94\"\ncheck 117 off\ncheck 116 on\n"
     "answer No\nanswer OK\n",
     {"--from", "1994-03-30", "--to", "1994-12-02", "--daily", "--missing", "zero"}},
    {"several months with empty ones between, rows, CSV",
     "click 122\nclick 103\nclick 114\nselect 110 \"     03 / 94\"\nselect 130 \"     12 / 94\"\n"
     "check 119 on\ncheck 117 off\nanswer OK\n",
     {"--layout", "rows", "--format", "csv", "--months", "1994-03..1994-12", "--monthly",
      "--missing", "zero"}},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ReportAsDialog : public ::testing::TestWithParam<Case> {};

TEST_P(ReportAsDialog, GivesTheDialogsBytes) {
    const Case& c = GetParam();
    ScenarioOptions options = FrontDesk();
    const ScenarioRun dialog = RunScenario(
        TALLIMO_BIN_DIR "/tallorep",
        std::string("date 1995-02-10\n") + c.dialog + "save saved.txt\nclick 1\n", options);
    ASSERT_EQ(dialog.exitStatus, 0) << dialog.Summary();
    const std::string saved = dialog.ReadWorkFile("saved.txt");
    ASSERT_FALSE(saved.empty()) << dialog.Summary();

    std::vector<std::string> command = {"report", "--series", "7"};
    command.insert(command.end(), c.command.begin(), c.command.end());
    const TallimoRun run = RunTallimo(command, dialog.workDirectory);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out == saved) << "tallimo:\n" << run.out << "\ndialog:\n" << saved;
}

INSTANTIATE_TEST_SUITE_P(Choices, ReportAsDialog, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 const bool word = (*p >= 'a' && *p <= 'z') ||
                                                   (*p >= 'A' && *p <= 'Z') ||
                                                   (*p >= '0' && *p <= '9');
                                 name += word ? *p : '_';
                             }
                             return name;
                         });

// The report is written into a scratch place of its own: the Tallimo directory keeps no report
// file, and the dialog's saved choices are not touched.
TEST(ReportCommand, LeavesTheTallimoDirectoryAsItWas) {
    TemporaryFolder folder;
    for (const auto& [name, bytes] : FrontDesk().files) {
        folder.Write(name, bytes);
    }
    const TallimoRun run =
        RunTallimo({"report", "--series", "7", "--month", "1994-03"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("03/94 Total:"), std::string::npos) << run.out;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names.size(), FrontDesk().files.size());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "report.ini"));
}

}  // namespace
