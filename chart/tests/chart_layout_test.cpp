/*
 * Checks the shapes that LayoutChart produces, and the SVG made from them, without painting a
 * picture. The tests build a small two-series chart, change a value or flag, and then count shapes
 * by role or examine their positions. Positions are in pixels with y growing downwards, so a
 * higher value has a smaller y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "chart.h"

namespace {

int CountRole(const Drawing& drawing, Role role) {
    return static_cast<int>(std::count_if(drawing.shapes.begin(), drawing.shapes.end(),
                                          [&](const Shape& shape) { return shape.role == role; }));
}

ChartData TwoSeries(ChartKind kind, std::size_t length) {
    ChartData data;
    data.title = "Series 007:  Front Desk";
    data.subtitle = "by day";
    data.kind = kind;
    for (std::size_t i = 0; i < length; ++i) {
        data.xLabels.push_back("1994-03-" + std::to_string(i + 1));
    }
    for (int s = 0; s < 2; ++s) {
        ChartSeries series;
        series.label = s == 0 ? "Calls" : "Walk-ins";
        series.color = s;
        for (std::size_t i = 0; i < length; ++i) {
            // The second series is twice the first: with length 5 they run 0 to 4 and 0 to 8.
            series.values.push_back(static_cast<double>(i * (s + 1)));
        }
        data.series.push_back(series);
    }
    return data;
}

TEST(ChartLayout, BarsStandOnTheAxisInsideThePlot) {
    ChartData data = TwoSeries(ChartKind::Bars, 5);
    data.series[1].values[2] = std::nullopt;  // no data: no bar
    const Drawing drawing = LayoutChart(data, 800, 400);
    // Ten values less the missing one. The two zeros count as well: a zero still gets a bar,
    // unlike a day without data.
    EXPECT_EQ(CountRole(drawing, Role::Bar), 9);
    EXPECT_EQ(CountRole(drawing, Role::LegendKey), 2);
    // Negative means no bar seen yet; the first bar sets the foot that the others must share.
    double bottom = -1;
    for (const Shape& shape : drawing.shapes) {
        if (shape.role != Role::Bar) {
            continue;
        }
        const double foot = shape.points[0].y + shape.height;
        if (bottom < 0) {
            bottom = foot;
        }
        EXPECT_NEAR(foot, bottom, 1e-6);
        EXPECT_GE(shape.points[0].x, 0);
        EXPECT_LE(shape.points[0].x + shape.width, 800);
        EXPECT_GE(shape.points[0].y, 60);  // below the title
    }
    // The tallest bar (8) reaches the grid's top or stays under it.
    const auto grid = std::min_element(
        drawing.shapes.begin(), drawing.shapes.end(), [](const Shape& a, const Shape& b) {
            const double ay = a.role == Role::Grid ? a.points[0].y : 1e9;
            const double by = b.role == Role::Grid ? b.points[0].y : 1e9;
            return ay < by;
        });
    for (const Shape& shape : drawing.shapes) {
        if (shape.role == Role::Bar) {
            EXPECT_GE(shape.points[0].y, grid->points[0].y - 1e-6);
        }
    }
}

// The labels under the axis stay inside the picture, the last one too: for a quarter by day, a
// label as wide as a date is centred half a slot from the plot's right edge, closer to the
// picture's edge than half its width.
TEST(ChartLayout, AxisLabelsStayInsideThePicture) {
    ChartData data = TwoSeries(ChartKind::Lines, 91);
    for (std::size_t day = 0; day < data.xLabels.size(); ++day) {
        char label[32];
        // Only the width of the labels matters, ten characters each, so counting 31 days in each
        // month does no harm: the last is 2026-11-29.
        std::snprintf(label, sizeof label, "2026-%02d-%02d", static_cast<int>(9 + day / 31),
                      static_cast<int>(1 + day % 31));
        data.xLabels[day] = label;
    }
    const Drawing drawing = LayoutChart(data, 960, 540);
    int dates = 0;
    for (const Shape& shape : drawing.shapes) {
        // Ten characters tell the dates from the other labels.
        if (shape.role != Role::Label || shape.text.size() != 10) {
            continue;
        }
        ++dates;
        SCOPED_TRACE(shape.text);
        // The layout's own measure of text: a little over half the size per character.
        const double width = static_cast<double>(shape.text.size()) * shape.fontSize * 0.58;
        // The left edge depends on which part of the text its point marks: the middle, the end or
        // the start.
        const double left = shape.anchor == Anchor::Middle ? shape.points[0].x - width / 2
                            : shape.anchor == Anchor::End  ? shape.points[0].x - width
                                                           : shape.points[0].x;
        EXPECT_GE(left, 0);
        EXPECT_LE(left + width, 960);
    }
    // Makes sure that the loop did look at dates and did not pass for want of them.
    EXPECT_GT(dates, 5);
}

TEST(ChartLayout, LinesBreakWhereDataIsMissingAndMarkFewPoints) {
    ChartData data = TwoSeries(ChartKind::Lines, 40);
    data.series[0].values[10] = std::nullopt;
    const Drawing few = LayoutChart(data, 800, 400);
    EXPECT_EQ(CountRole(few, Role::DataLine), 3);  // the first series in two pieces
    // One mark for each value present: 39 in the first series and 40 in the second.
    EXPECT_EQ(CountRole(few, Role::DataPoint), 79);

    const Drawing many = LayoutChart(TwoSeries(ChartKind::Lines, 1000), 800, 400);
    EXPECT_EQ(CountRole(many, Role::DataLine), 2);
    // With 1000 values the marks are left out and only the lines remain.
    EXPECT_EQ(CountRole(many, Role::DataPoint), 0);
    // Labels are thinned out so that they do not run into each other.
    int labels = 0;
    for (const Shape& shape : many.shapes) {
        labels += shape.kind == ShapeKind::Text && shape.anchor == Anchor::Middle ? 1 : 0;
    }
    EXPECT_GT(labels, 3);
    EXPECT_LT(labels, 15);
}

// Thinning out a long line must not lose single extreme days, as taking every n-th point would.
TEST(ChartLayout, ALineOfManyMorePointsThanPixelsKeepsItsHighsAndLows) {
    ChartData data = TwoSeries(ChartKind::Lines, 20000);
    data.series.resize(1);
    data.series[0].values.assign(20000, 10.0);
    data.series[0].values[7777] = 90.0;  // one high day among thousands
    data.series[0].values[15000] = 0.0;
    const Drawing drawing = LayoutChart(data, 800, 400);
    const auto line = std::find_if(drawing.shapes.begin(), drawing.shapes.end(),
                                   [](const Shape& shape) { return shape.role == Role::DataLine; });
    // Stops the test here if there is no line, before the iterator is used.
    ASSERT_NE(line, drawing.shapes.end());
    // At most about four points for each pixel of width, far fewer than the 20000 values.
    EXPECT_LT(line->points.size(), 4u * 800);
    // The start values lie beyond any position, so the first point replaces both. The names refer
    // to the picture: the highest point has the smallest y.
    double highest = 1e9, lowest = -1e9;
    for (std::size_t i = 0; i < line->points.size(); ++i) {
        highest = std::min(highest, line->points[i].y);
        lowest = std::max(lowest, line->points[i].y);
        if (i > 0) {
            // Points kept for one pixel column must stay in order, or the line would run
            // backwards.
            EXPECT_GE(line->points[i].x, line->points[i - 1].x);
        }
    }
    // The high and the low day are still drawn: the line spans the plot from 0 to 90.
    EXPECT_GT(lowest - highest, 200);
}

TEST(ChartLayout, AComparisonIsLighterAndDashed) {
    ChartData data = TwoSeries(ChartKind::Lines, 40);
    // Both series get the same colour, so a difference between the lines can only come from the
    // flag set next.
    data.series[1].color = 0;
    data.series[1].earlier = true;
    const Drawing drawing = LayoutChart(data, 800, 400);
    std::vector<const Shape*> lines;
    for (const Shape& shape : drawing.shapes) {
        if (shape.role == Role::DataLine) {
            // The pointers lead into the drawing's own shapes, which stay unchanged while they are
            // used.
            lines.push_back(&shape);
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0]->dashed);
    EXPECT_TRUE(lines[1]->dashed);
    // More red in the stroke stands for the lighter shade here.
    EXPECT_GT(lines[1]->stroke.r, lines[0]->stroke.r);
}

TEST(ChartLayout, SvgEscapesTextAndNamesItsShapes) {
    ChartData data = TwoSeries(ChartKind::Bars, 2);
    data.series[0].label = "Tea & <Caf\xc3\xa9>";
    const std::string svg = DrawingToSvg(LayoutChart(data, 640, 360));
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(
        svg.rfind(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"",
            0),
        0u);
    // The markup characters are escaped while the two UTF-8 bytes of the accented letter pass
    // through unchanged.
    EXPECT_NE(svg.find(">Tea &amp; &lt;Caf\xc3\xa9&gt;</text>"), std::string::npos);
    std::size_t bars = 0;
    for (std::size_t at = svg.find("<rect class=\"bar\""); at != std::string::npos;
         at = svg.find("<rect class=\"bar\"", at + 1)) {
        ++bars;
    }
    // Two series of two values, the zeros included.
    EXPECT_EQ(bars, 4u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
