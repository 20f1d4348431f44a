// `tallimo chart` on a known fixture: the number of bars and points drawn, the SVG checked by
// xmllint, and the PNG's size.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tallimo_run.h"
#include "testing/statistics_files.h"

namespace {

// Series 3 "Desk" with two categories and data for February and March 1996 (a leap year), and
// the same months of 1995 for the comparison.
class ChartProgram : public ::testing::Test {
  protected:
    ChartProgram() {
        folder.Write(SeriesDefinitionName(3),
                     WrittenSeriesDefinition("Desk", {"Questions", "Loans <&>"}));
        for (int year : {1995, 1996}) {
            for (int month : {2, 3}) {
                MonthCounts counts;
                for (int day = 0; day < 31; ++day) {
                    counts.count[day][0] = (day * 5) % 17 + year - 1990;
                    counts.count[day][1] = day % 4;
                }
                folder.Write(MonthDataName(3, month, year), MonthDataBytes(counts));
            }
        }
    }

    // The output of a shell command, and whether it exited with 0.
    static std::string Shell(const std::string& command, bool* ok) {
        std::string out;
        std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
        if (pipe == nullptr) {
            *ok = false;
            return out;
        }
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, n);
        }
        *ok = pclose(pipe) == 0;
        return out;
    }

    // Elements of an SVG file with the class, counted by xmllint, which also checks the file.
    int Count(const std::string& file, const std::string& element, const std::string& cls) {
        bool ok = false;
        const std::string out =
            Shell("xmllint --xpath \"count(//*[local-name()='" + element + "'][@class='" + cls +
                      "'])\" " + (folder.path() / file).string(),
                  &ok);
        EXPECT_TRUE(ok) << out;
        return ok ? std::stoi(out) : -1;
    }

    TemporaryFolder folder;
};

TEST_F(ChartProgram, DrawsOneBarOrPointPerCategoryAndBucket) {
    struct Case {
        std::vector<std::string> arguments;
        const char* element;
        const char* cls;
        int count;
    } cases[] = {
        // 20 days, two categories: bars.
        {{"--from", "1996-02-20", "--to", "1996-03-10"}, "rect", "bar", 2 * 20},
        // Seven days of the week, two categories.
        {{"--from", "1996-02-01", "--to", "1996-03-31", "--by", "weekday"}, "rect", "bar", 2 * 7},
        // 60 days: lines with a point on each day; April has no data, so no point there.
        {{"--from", "1996-02-01", "--to", "1996-04-30"}, "circle", "point", 2 * 60},
        {{"--from", "1996-02-01", "--to", "1996-04-30"}, "polyline", "line", 2},
        // Months, one category, a year earlier beside each: 3 buckets with data of 4.
        {{"--from", "1996-01-01", "--to", "1996-04-30", "--by", "month", "--categories",
          "Questions", "--compare-previous-year"},
         "rect",
         "bar",
         2 * 2},
        // Weeks of 1996-02-26 (Monday) to 1996-03-10: two whole weeks.
        {{"--from", "1996-02-26", "--to", "1996-03-10", "--by", "week"}, "rect", "bar", 2 * 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = "chart" + std::to_string(n++) + ".svg";
        std::string shown;
        for (const std::string& word : c.arguments) {
            shown += word + " ";
        }
        SCOPED_TRACE(shown);
        std::vector<std::string> arguments = {"chart", "--series", "3", "-o", file};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const TallimoRun run = RunTallimo(arguments, folder.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Count(file, c.element, c.cls), c.count);
        // A legend key per line of data.
        EXPECT_GE(Count(file, "rect", "key"), 1);
    }
}

TEST_F(ChartProgram, TheSvgIsWellFormedAndSaysWhatWasSummed) {
    folder.Write(SeriesDefinitionName(4), folder.Read(SeriesDefinitionName(3)));
    folder.Write(MonthDataName(4, 3, 1996), folder.Read(MonthDataName(3, 3, 1996)));
    const TallimoRun run = RunTallimo({"chart", "--series", "3,4", "--from", "1996-03-01", "--to",
                                       "1996-03-02", "-o", "summed.svg"},
                                      folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    bool ok = false;
    const std::string checked =
        Shell("xmllint --noout " + (folder.path() / "summed.svg").string(), &ok);
    EXPECT_TRUE(ok) << checked;
    const std::string svg = folder.Read("summed.svg");
    EXPECT_NE(svg.find("Loans &lt;&amp;&gt;, series 3+4 summed (total 2)"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("Questions, series 3+4 summed (total 34)"), std::string::npos);
    EXPECT_NE(svg.find(">1996-03-01<"), std::string::npos);
}

TEST_F(ChartProgram, APngOfTheAskedSizeWithoutADisplay) {
    const TallimoRun run =
        RunTallimo({"chart", "--series", "3", "--from", "1996-02-01", "--to", "1996-03-31", "-o",
                    "chart.png", "--width", "640", "--height", "400"},
                   folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string png = folder.Read("chart.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 640u);
    EXPECT_EQ(word(20), 400u);
}

}  // namespace
