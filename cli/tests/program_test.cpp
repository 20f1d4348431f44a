// The built tallimo on small directories of statistics files: its listings, exports, counts,
// help texts and exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tallimo_run.h"
#include "testing/statistics_files.h"

namespace {

// Series 7 "Front Desk" (Calls, Walk-ins, "Café, bar") with March and April 1994, and series 8
// "Annex" with the same categories and April 1994 only.
class TallimoProgram : public ::testing::Test {
  protected:
    // The figures tell where they came from: category 1 holds the day of the month, category 2 the
    // number of the month and category 3 always 1. The third caption has a Windows-1252 é and a
    // comma, to exercise both the conversion to UTF-8 and the quoting in CSV.
    TallimoProgram() {
        const std::vector<std::string> captions = {"Calls", "Walk-ins", "Caf\xe9, bar"};
        folder.Write(SeriesDefinitionName(7), WrittenSeriesDefinition("Front Desk", captions));
        folder.Write(SeriesDefinitionName(8), WrittenSeriesDefinition("Annex", captions));
        for (int month : {3, 4}) {
            MonthCounts counts;
            for (int day = 0; day < 31; ++day) {
                counts.count[day][0] = day + 1;
                counts.count[day][1] = month;
                counts.count[day][2] = 1;
            }
            folder.Write(MonthDataName(7, month, 1994), MonthDataBytes(counts));
            // April is the same in both series, so a sum over both is double the figure of one.
            if (month == 4) {
                folder.Write(MonthDataName(8, month, 1994), MonthDataBytes(counts));
            }
        }
    }
    TallimoRun Run(const std::vector<std::string>& arguments) {
        return RunTallimo(arguments, folder.path());
    }
    // GoogleTest builds a new fixture for each test, so files written by one test are not seen by
    // another.
    TemporaryFolder folder;
};

// The byte E9 of the caption must come out as the two UTF-8 bytes C3 A9, and one month must read
// "month", not "months".
TEST_F(TallimoProgram, ListsTheSeriesWithTheirMonths) {
    const TallimoRun text = Run({"series"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "Series 007:  Front Desk\n"
              "  categories: 1 Calls, 2 Walk-ins, 3 Caf\xc3\xa9, bar\n"
              "  data: 1994-03 to 1994-04 (2 months)\n"
              "Series 008:  Annex\n"
              "  categories: 1 Calls, 2 Walk-ins, 3 Caf\xc3\xa9, bar\n"
              "  data: 1994-04 to 1994-04 (1 month)\n");
    const TallimoRun json = Run({"series", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("{\"number\":8,\"name\":\"Annex\",\"categories\":[\"Calls\","
                            "\"Walk-ins\",\"Caf\xc3\xa9, bar\"],\"first\":\"1994-04\","
                            "\"last\":\"1994-04\",\"months\":1}"),
              std::string::npos)
        << json.out;
}

// Rows go by day and, within a day, in the order the categories were asked for, here 3 before 1.
// "calls" matches the caption in spite of its case, and the two forms of date can be mixed. Calls
// equals the day of the month, hence 31 and then 1.
TEST_F(TallimoProgram, ExportsOneRowPerDayAndCategory) {
    const TallimoRun run = Run({"export", "--series", "7", "--from", "1994-03-31", "--to", "4/1/94",
                                "--categories", "3,calls"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "date,series,category,name,count\r\n"
              "1994-03-31,7,3,\"Caf\xc3\xa9, bar\",1\r\n"
              "1994-03-31,7,1,Calls,31\r\n"
              "1994-04-01,7,3,\"Caf\xc3\xa9, bar\",1\r\n"
              "1994-04-01,7,1,Calls,1\r\n");
}

// Walk-ins holds the number of the month: 31 March gives 3 from series 7 alone, and 1 April gives
// 4 + 4 = 8. A month counts as missing only if no chosen series has it.
TEST_F(TallimoProgram, ExportSumsSeveralSeriesAndMarksMonthsWithoutData) {
    const TallimoRun run = Run({"export", "--series", "7,8", "--from", "1994-03-31", "--to",
                                "1994-04-01", "--categories", "Walk-ins", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // March: only series 7 has it; April: both. A month that neither has is missing.
    EXPECT_EQ(run.out,
              "[\n"
              "{\"date\":\"1994-03-31\",\"series\":\"7+8\",\"category\":2,\"name\":\"Walk-ins\","
              "\"count\":3},\n"
              "{\"date\":\"1994-04-01\",\"series\":\"7+8\",\"category\":2,\"name\":\"Walk-ins\","
              "\"count\":8}\n"
              "]\n");
    // Series 8 has no file for May or June, so the count is left empty, which keeps "no data"
    // apart from a count of 0.
    const TallimoRun missing = Run({"export", "--series", "8", "--from", "1994-05-31", "--to",
                                    "1994-06-01", "--categories", "1"});
    EXPECT_EQ(missing.out,
              "date,series,category,name,count\r\n1994-05-31,8,1,Calls,\r\n"
              "1994-06-01,8,1,Calls,\r\n");
    // With --missing zero the same gap is written as 0.
    const TallimoRun zero = Run({"export", "--series", "8", "--from", "1994-05-31", "--to",
                                 "1994-05-31", "--categories", "1", "--missing", "zero"});
    EXPECT_EQ(zero.out, "date,series,category,name,count\r\n1994-05-31,8,1,Calls,0\r\n");
}

// Status 2 is for a command line that is wrong in itself, such as a missing option or an unknown
// category; status 1 is for a request that is well formed but cannot be met, such as a series
// without a definition file. In the --by -5 case, Calls on 1 April is 1, and 1 - 5 = -4 would fall
// below 0.
TEST_F(TallimoProgram, ExitStatusesSayWhatWentWrong) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* said;  // part of the message on standard error
    } cases[] = {
        {{"report", "--series", "7"}, 2, "give the period"},
        {{"report", "--series", "7", "--month", "1994-13"}, 2, "is no month"},
        {{"report", "--series", "7", "--month", "1994-04", "--layout", "diagonal"},
         2,
         "--layout must be one of columns, rows"},
        {{"report", "--series", "7", "--month", "1994-04", "--monthly"}, 2, "nothing to report"},
        {{"report", "--series", "7,8", "--month", "1994-04"}, 2, "one series"},
        {{"report", "--series", "9", "--month", "1994-04"}, 1, "no definition file ser009.ini"},
        {{"report", "--series", "7", "--from", "1994-04-02", "--to", "1994-03-30"},
         1,
         "before it begins"},
        {{"report", "--series", "7", "--month", "1994-05", "--missing", "fail"},
         1,
         "no saved statistics"},
        {{"report", "--series", "7", "--month", "1994-04", "--dir", "no-such-dir"},
         1,
         "no-such-dir"},
        {{"export", "--series", "7", "--from", "1994-04-01"}, 2, "--to is required"},
        {{"export", "--series", "7,9", "--from", "1994-04-01", "--to", "1994-04-02"},
         1,
         "ser009.ini"},
        {{"chart", "--series", "7", "--from", "1994-04-01", "--to", "1994-04-02", "-o", "a.gif"},
         2,
         ".svg or a .png"},
        {{"count", "--series", "7", "--category", "Coffee"}, 2, "no category 'Coffee'"},
        {{"count", "--series", "7", "--category", "1", "--by", "-5", "--date", "1994-04-01"},
         1,
         "the count of Calls on 1994-04-01 would leave the range 0 to 2147483647; it is left "
         "as it was"},
        {{"frobnicate"}, 2, "no subcommand"},
        {{}, 2, "Usage: tallimo"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& word : c.arguments) {
            shown += word + " ";
        }
        // The trace shows the arguments of the failing case, as all cases share the same
        // expectations.
        SCOPED_TRACE(shown);
        const TallimoRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // A failed command must leave standard output empty, so that a script reading it does not
        // take a message for data. This holds for no arguments too: the usage text then goes to
        // standard error.
        EXPECT_EQ(run.out, "");
    }
    // The report with months missing is still written, with a note, unless told otherwise.
    const TallimoRun noted = Run({"report", "--series", "7", "--month", "1994-05"});
    EXPECT_EQ(noted.status, 0);
    EXPECT_NE(noted.out.find("05/94 Total:"), std::string::npos);
    EXPECT_NE(noted.err.find("count as zero"), std::string::npos);
    // Asking for zero outright gives the same treatment of the gap but drops the note.
    const TallimoRun silent =
        Run({"report", "--series", "7", "--month", "1994-05", "--missing", "zero"});
    EXPECT_EQ(silent.err, "");
}

// -o and --dir name files from where the command is started, though it works in the Tallimo
// directory.
TEST_F(TallimoProgram, OutputGoesWhereTheCommandWasStarted) {
    // The command starts here, apart from the statistics files, so a path resolved from the wrong
    // directory shows up.
    TemporaryFolder elsewhere;
    std::filesystem::create_directory(elsewhere.path() / "out");
    // --dir is given as a relative path, which has to be resolved from the starting directory as
    // well.
    const std::string desk = std::filesystem::relative(folder.path(), elsewhere.path()).string();
    const TallimoRun run = RunTallimo({"export", "--dir", desk, "--series", "7", "--from",
                                       "1994-04-01", "--to", "1994-04-01", "-o", "out/a.csv"},
                                      elsewhere.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind with position 0 can match only at the start, so this checks that the file begins with
    // the header line.
    EXPECT_EQ(elsewhere.Read("out/a.csv").rfind("date,series,category,name,count\r\n", 0), 0u);
    // The fixture makes no "out" in the Tallimo directory; finding one would mean that -o was
    // resolved after the change of directory.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out"));
}

// --help must work without the options a subcommand otherwise requires, and its text goes to
// standard output with status 0, unlike the usage text shown for an error.
TEST_F(TallimoProgram, EverySubcommandHasItsHelp) {
    for (const char* subcommand : {"series", "report", "export", "chart", "count"}) {
        SCOPED_TRACE(subcommand);
        const TallimoRun run = Run({subcommand, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind(std::string("Usage: tallimo ") + subcommand, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("--dir"), std::string::npos);
    }
    const TallimoRun overview = Run({"--help"});
    EXPECT_EQ(overview.status, 0);
    EXPECT_NE(overview.out.find("Exit status"), std::string::npos);
}

// Series 8 has no file for May 1994, so the first count has to create it. Each run prints the new
// count: 1, then 1 + 4 = 5. The category is given once by caption and once by number, and the date
// in both forms, and all must lead to the same cell.
TEST_F(TallimoProgram, CountsIntoTheDaysMonthFile) {
    const TallimoRun first =
        Run({"count", "--series", "8", "--category", "walk-ins", "--date", "1994-05-03"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "1\n");
    const TallimoRun more =
        Run({"count", "--series", "8", "--category", "2", "--by", "4", "--date", "5/3/94"});
    EXPECT_EQ(more.out, "5\n");
    const std::string month = folder.Read(MonthDataName(8, 5, 1994));
    // The file has its full size from the start: 31 days of 48 bytes are 1488.
    ASSERT_EQ(month.size(), 1488u);
    MonthCounts expected;
    // Both indexes start at 0, so [2][1] is the 3rd of the month and category 2, Walk-ins.
    expected.count[2][1] = 5;
    // Comparing the whole file shows that no other cell was touched. EXPECT_TRUE on the comparison
    // keeps the raw bytes out of a failure message.
    EXPECT_TRUE(month == MonthDataBytes(expected));
}

}  // namespace
