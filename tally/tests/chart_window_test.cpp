// The counting program's Chart window: its two charts from the month files of the series in
// use.
#include "chart_window.h"

#include <gtest/gtest.h>

#include "store/month_file.h"
#include "store/series_file.h"
#include "store_fixture.h"
#include "tally_state.h"

namespace {

// Series 7 with Calls and "Café" in use on 1994-04-10; files for January and April only.
class ChartWindowFigures : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Tally = TALLYSTATE{};
        Tally.seriesNumber = 7;
        Tally.series.name = "Front Desk";
        Tally.series.categoryCount = 2;
        Tally.series.captions[0] = "Calls";
        Tally.series.captions[1] = "  Caf\xe9 ";
        Tally.today = {1994, 4, 10, 0};
        Tally.monthFile = MonthFileName(7, 4, 1994);
        MonthCounts january, april;
        for (int day = 1; day <= 31; ++day) {
            january.count[day - 1][0] = 1;
            january.count[day - 1][1] = day;
            april.count[day - 1][0] = day <= 10 ? day : 0;
        }
        april.count[30][0] = 500;  // day 31 of April is in the file and never counted
        Write(MonthFileName(7, 1, 1994), MonthBytes(january));
        Write(Tally.monthFile, MonthBytes(april));
    }
    void TearDown() override {
        Tally = TALLYSTATE{};
        StoreFixture::TearDown();
    }
};

TEST_F(ChartWindowFigures, ThisMonthByDayUpToToday) {
    const ChartData chart = ThisMonthByDay();
    EXPECT_EQ(chart.title, "This month: Apr 1994, by day");
    ASSERT_EQ(chart.xLabels.size(), 30u);
    EXPECT_EQ(chart.xLabels.front(), "1");
    ASSERT_EQ(chart.series.size(), 2u);
    EXPECT_EQ(chart.series[0].label, "Calls (55)");
    EXPECT_EQ(chart.series[1].label, "Caf\xc3\xa9 (0)");
    ASSERT_EQ(chart.series[0].values.size(), 30u);
    EXPECT_EQ(chart.series[0].values[9], 10.0);
    EXPECT_EQ(chart.series[0].values[10], std::nullopt);  // tomorrow
}

TEST_F(ChartWindowFigures, ThisYearByMonthSumsEachMonth) {
    const ChartData chart = ThisYearByMonth();
    EXPECT_EQ(chart.title, "This year: 1994, by month");
    ASSERT_EQ(chart.xLabels.size(), 12u);
    EXPECT_EQ(chart.xLabels[3], "Apr");
    const std::vector<std::optional<double>> calls = {
        31,           std::nullopt, std::nullopt, 55,           std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(chart.series[0].values, calls);
    EXPECT_EQ(chart.series[1].values[0], 31.0 * 32 / 2);
    EXPECT_EQ(chart.series[0].label, "Calls (86)");
    // Both charts draw a bar for each value there is.
    const Drawing drawing = LayoutChart(chart, 600, 240);
    EXPECT_EQ(std::count_if(drawing.shapes.begin(), drawing.shapes.end(),
                            [](const Shape& shape) { return shape.role == Role::Bar; }),
              4);
}

}  // namespace
