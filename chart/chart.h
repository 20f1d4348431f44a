// A chart of counts: what it shows (ChartData), and the picture laid out from it (Drawing), a
// list of plain shapes in pixels that every output draws the same way: SVG text directly, PNG
// through Qt's painter, a window of the counting program through that PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ChartKind { Bars, Lines };

struct ChartSeries {
    std::string label;                          // UTF-8, as the legend shows it
    std::vector<std::optional<double>> values;  // one per x position; nullopt: no data there
    int color = 0;                              // index into the palette
    bool earlier = false;  // a comparison (a year earlier): lighter, and dashed as a line
};

struct ChartData {
    std::string title, subtitle;       // UTF-8
    std::vector<std::string> xLabels;  // one per x position
    std::vector<ChartSeries> series;
    ChartKind kind = ChartKind::Bars;
};

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct Point {
    double x = 0, y = 0;
};

enum class ShapeKind { Rect, Line, Polyline, Circle, Text };
// What a shape stands for, so that outputs and tests can tell bars and points from the rest.
enum class Role { Background, Grid, Axis, Bar, DataLine, DataPoint, Label, Title, LegendKey };
enum class Anchor { Start, Middle, End };

struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    Role role = Role::Background;
    std::vector<Point> points;     // Rect: top left; Line: two ends; Polyline: all; Circle: centre;
                                   // Text: the baseline's anchor point
    double width = 0, height = 0;  // Rect
    double radius = 0;             // Circle
    double strokeWidth = 1;
    Color stroke, fill;
    bool filled = true;  // Rect and Circle: filled with `fill`, else outlined with `stroke`
    bool dashed = false;
    std::string text;  // Text, UTF-8
    double fontSize = 12;
    bool bold = false;
    Anchor anchor = Anchor::Start;
};

struct Drawing {
    int width = 0, height = 0;
    std::vector<Shape> shapes;  // in drawing order
};

Drawing LayoutChart(const ChartData& data, int width, int height);
// The palette's colour for a series (a comparison gets the same colour, lighter).
Color SeriesColor(int index, bool earlier);

// The drawing as an SVG 1.1 document; bars are rect elements of class "bar", points circle
// elements of class "point", lines polyline elements of class "line".
std::string DrawingToSvg(const Drawing& drawing);
