// Lays a chart out: title and subtitle on top, the plot with its value grid and dated x axis,
// the legend below it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "chart.h"

namespace {

constexpr double kTitleSize = 17;
constexpr double kTextSize = 12;
constexpr double kLeft = 72, kRight = 24, kAxisBand = 40;
constexpr double kLegendRow = 20;
// More points than this draw their line without a mark on each point.
constexpr std::size_t kMostMarkedPoints = 200;

const Color kPalette[] = {{31, 119, 180},  {255, 127, 14}, {44, 160, 44},   {214, 39, 40},
                          {148, 103, 189}, {140, 86, 75},  {227, 119, 194}, {127, 127, 127},
                          {188, 189, 34},  {23, 190, 207}, {57, 59, 121},   {173, 73, 74}};
const Color kInk{40, 40, 40};
const Color kGridInk{221, 221, 221};
const Color kWhite{255, 255, 255};

// A rough width of text: the outputs' sans-serif fonts average a little over half the size.
double TextWidth(const std::string& utf8, double size) {
    std::size_t characters = 0;
    for (char c : utf8) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return static_cast<double>(characters) * size * 0.58;
}

// A value of the axis: "250", "2.5", and from ten thousand on "25k", "2.5M", "1.2G", so that it
// fits the margin.
std::string NumberText(double value) {
    char text[32];
    const char* const units[] = {"k", "M", "G", "T"};
    if (std::fabs(value) >= 10000) {
        double scaled = value;
        int unit = -1;
        while (std::fabs(scaled) >= 1000 && unit < 3) {
            scaled /= 1000;
            ++unit;
        }
        std::snprintf(text, sizeof text,
                      std::fabs(scaled - std::round(scaled)) < 0.05 ? "%.0f%s" : "%.1f%s", scaled,
                      units[unit]);
        return text;
    }
    if (std::fabs(value - std::round(value)) < 1e-9) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.1f", value);
    }
    return text;
}

// A step of 1, 2 or 5 times a power of ten that divides a range into at most five parts.
double NiceStep(double top) {
    const double rough = top / 5;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    return 10 * power;
}

Shape Text(const std::string& text, Point at, double size, Anchor anchor, Role role) {
    Shape shape;
    shape.kind = ShapeKind::Text;
    shape.role = role;
    shape.points = {at};
    shape.text = text;
    shape.fontSize = size;
    shape.anchor = anchor;
    shape.fill = kInk;
    return shape;
}

Shape Line(Point from, Point to, Color color, Role role) {
    Shape shape;
    shape.kind = ShapeKind::Line;
    shape.role = role;
    shape.points = {from, to};
    shape.stroke = color;
    return shape;
}

Shape Box(double x, double y, double width, double height, Color color, Role role) {
    Shape shape;
    shape.kind = ShapeKind::Rect;
    shape.role = role;
    shape.points = {{x, y}};
    shape.width = width;
    shape.height = height;
    shape.fill = color;
    shape.stroke = color;
    return shape;
}

// A line of many more points than pixels across keeps, of the points of each pixel column, the
// first, the lowest, the highest and the last: it looks the same and draws much faster.
std::vector<Point> Thinned(const std::vector<Point>& points) {
    if (points.size() < 4 ||
        points.size() < 2 * static_cast<std::size_t>(points.back().x - points.front().x)) {
        return points;
    }
    std::vector<Point> kept;
    for (std::size_t start = 0; start < points.size();) {
        const double column = std::floor(points[start].x);
        std::size_t end = start;
        std::size_t low = start, high = start;
        while (end < points.size() && std::floor(points[end].x) == column) {
            low = points[end].y > points[low].y ? end : low;  // y grows downwards
            high = points[end].y < points[high].y ? end : high;
            ++end;
        }
        const std::size_t picks[] = {start, std::min(low, high), std::max(low, high), end - 1};
        std::size_t last = SIZE_MAX;
        for (std::size_t pick : picks) {
            if (pick != last) {
                kept.push_back(points[pick]);
                last = pick;
            }
        }
        start = end;
    }
    return kept;
}

struct LegendItem {
    std::string label;
    Color color;
    bool earlier;
    double width;
};

}  // namespace

Color SeriesColor(int index, bool earlier) {
    const int count = static_cast<int>(std::size(kPalette));
    Color color = kPalette[((index % count) + count) % count];
    if (earlier) {
        auto lighter = [](std::uint8_t c) {
            return static_cast<std::uint8_t>(c + (255 - c) * 11 / 20);
        };
        color = {lighter(color.r), lighter(color.g), lighter(color.b)};
    }
    return color;
}

Drawing LayoutChart(const ChartData& data, int width, int height) {
    Drawing drawing;
    drawing.width = width;
    drawing.height = height;
    drawing.shapes.push_back(Box(0, 0, width, height, kWhite, Role::Background));

    // The legend's rows come first: the plot gets what they leave.
    std::vector<LegendItem> legend;
    for (const ChartSeries& series : data.series) {
        legend.push_back({series.label, SeriesColor(series.color, series.earlier), series.earlier,
                          22 + TextWidth(series.label, kTextSize) + 18});
    }
    const double legendWidth = width - kLeft - kRight;
    int legendRows = legend.empty() ? 0 : 1;
    for (double x = 0; const LegendItem& item : legend) {
        if (x > 0 && x + item.width > legendWidth) {
            ++legendRows;
            x = 0;
        }
        x += item.width;
    }
    // Room above the plot for the title, and the subtitle when there is one.
    const double plotLeft = kLeft, plotTop = data.subtitle.empty() ? 44 : 64;
    const double plotRight = width - kRight;
    const double plotBottom = height - kAxisBand - legendRows * kLegendRow - 8;
    const double plotWidth = std::max(1.0, plotRight - plotLeft);
    const double plotHeight = std::max(1.0, plotBottom - plotTop);

    drawing.shapes.push_back(
        Text(data.title, {plotLeft, 26}, kTitleSize, Anchor::Start, Role::Title));
    drawing.shapes.back().bold = true;
    if (!data.subtitle.empty()) {
        drawing.shapes.push_back(
            Text(data.subtitle, {plotLeft, 46}, kTextSize, Anchor::Start, Role::Title));
    }

    // Values: from 0, or a round number below the smallest (a count taken back can leave a day
    // below zero), to a round number above the largest.
    double largest = 0, smallest = 0;
    for (const ChartSeries& series : data.series) {
        for (const std::optional<double>& value : series.values) {
            if (value) {
                largest = std::max(largest, *value);
                smallest = std::min(smallest, *value);
            }
        }
    }
    const double step = NiceStep(largest - smallest > 0 ? largest - smallest : 1);
    const double top = std::max(step, std::ceil(largest / step) * step);
    const double bottom = std::floor(smallest / step) * step;
    auto yOf = [&](double value) {
        return plotBottom - (value - bottom) / (top - bottom) * plotHeight;
    };
    const double zeroY = yOf(0);
    for (double value = bottom; value <= top + step / 2; value += step) {
        const double y = yOf(value);
        drawing.shapes.push_back(Line({plotLeft, y}, {plotRight, y}, kGridInk, Role::Grid));
        drawing.shapes.push_back(
            Text(NumberText(value), {plotLeft - 8, y + 4}, kTextSize, Anchor::End, Role::Label));
    }

    // Positions along x: one slot each, labels thinned out so that they do not overlap.
    const std::size_t slots = std::max<std::size_t>(1, data.xLabels.size());
    const double slotWidth = plotWidth / static_cast<double>(slots);
    double widest = 0;
    for (const std::string& label : data.xLabels) {
        widest = std::max(widest, TextWidth(label, kTextSize));
    }
    const std::size_t every =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil((widest + 10) / slotWidth)));
    auto xOf = [&](std::size_t slot) {
        return plotLeft + (static_cast<double>(slot) + 0.5) * slotWidth;
    };
    for (std::size_t slot = 0; slot < data.xLabels.size(); slot += every) {
        const double x = xOf(slot);
        drawing.shapes.push_back(Line({x, plotBottom}, {x, plotBottom + 5}, kInk, Role::Axis));
        // Centred under its tick, unless that would run it off the picture's edge.
        const double half = TextWidth(data.xLabels[slot], kTextSize) / 2 + 4;
        const double labelX = std::max(half, std::min(x, width - half));
        drawing.shapes.push_back(Text(data.xLabels[slot], {labelX, plotBottom + 20}, kTextSize,
                                      Anchor::Middle, Role::Label));
    }

    // The data.
    if (data.kind == ChartKind::Bars) {
        const double groupWidth = slotWidth * 0.8;
        const double barWidth =
            groupWidth / static_cast<double>(std::max<std::size_t>(1, data.series.size()));
        for (std::size_t s = 0; s < data.series.size(); ++s) {
            const ChartSeries& series = data.series[s];
            const Color color = SeriesColor(series.color, series.earlier);
            for (std::size_t slot = 0; slot < series.values.size() && slot < slots; ++slot) {
                if (!series.values[slot]) {
                    continue;
                }
                const double x = plotLeft + static_cast<double>(slot) * slotWidth +
                                 (slotWidth - groupWidth) / 2 + static_cast<double>(s) * barWidth;
                const double y = yOf(*series.values[slot]);
                drawing.shapes.push_back(
                    Box(x, std::min(y, zeroY), barWidth, std::fabs(zeroY - y), color, Role::Bar));
            }
        }
    } else {
        for (const ChartSeries& series : data.series) {
            const Color color = SeriesColor(series.color, series.earlier);
            const bool marked = series.values.size() <= kMostMarkedPoints;
            Shape line;
            line.kind = ShapeKind::Polyline;
            line.role = Role::DataLine;
            line.stroke = color;
            line.strokeWidth = 2;
            line.dashed = series.earlier;
            auto endLine = [&]() {
                if (line.points.size() > 1) {
                    line.points = Thinned(line.points);
                    drawing.shapes.push_back(line);
                }
                line.points.clear();
            };
            std::vector<Point> marks;
            for (std::size_t slot = 0; slot < series.values.size() && slot < slots; ++slot) {
                if (!series.values[slot]) {
                    endLine();
                    continue;
                }
                const Point at{xOf(slot), yOf(*series.values[slot])};
                line.points.push_back(at);
                marks.push_back(at);
            }
            endLine();
            for (const Point& at : marked ? marks : std::vector<Point>{}) {
                Shape mark;
                mark.kind = ShapeKind::Circle;
                mark.role = Role::DataPoint;
                mark.points = {at};
                mark.radius = 3;
                mark.fill = color;
                mark.stroke = color;
                drawing.shapes.push_back(mark);
            }
        }
    }
    drawing.shapes.push_back(Line({plotLeft, zeroY}, {plotRight, zeroY}, kInk, Role::Axis));
    drawing.shapes.push_back(Line({plotLeft, plotTop}, {plotLeft, plotBottom}, kInk, Role::Axis));

    // The legend: a key in the series' colour and its label, row after row.
    double x = 0;
    double y = height - legendRows * kLegendRow - 4;
    for (const LegendItem& item : legend) {
        if (x > 0 && x + item.width > legendWidth) {
            x = 0;
            y += kLegendRow;
        }
        Shape key = Box(plotLeft + x, y - 10, 14, 10, item.color, Role::LegendKey);
        drawing.shapes.push_back(key);
        drawing.shapes.push_back(
            Text(item.label, {plotLeft + x + 20, y}, kTextSize, Anchor::Start, Role::Label));
        x += item.width;
    }
    return drawing;
}
