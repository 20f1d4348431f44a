// The drawing as SVG text, written directly.
#include <charconv>
#include <cstdio>

#include "chart.h"
#include "platform/text.h"

namespace {

// One decimal at most: "12.5", "12" for 12.0.
void AppendNumber(std::string* out, double value) {
    // std::to_chars ignores the locale, so the decimal sign stays a point; a decimal comma would
    // be read as a separator among the points of a polyline.
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    std::size_t length = static_cast<std::size_t>(written.ptr - text);
    // Cuts a trailing ".0": 12.04 is written as "12.0" and becomes "12", while "12.5" stays whole.
    if (length > 2 && text[length - 2] == '.' && text[length - 1] == '0') {
        length -= 2;
    }
    // A small negative value rounds to minus zero: -0.04 gives "-0.0", the cut above leaves "-0",
    // and this makes it "0".
    if (length == 2 && text[0] == '-' && text[1] == '0') {
        length = 1, text[0] = '0';
    }
    out->append(text, length);
}

std::string ColorText(const Color& color) {
    // Room for '#', six hex digits and the closing zero, as long as no component exceeds 255: 255,
    // 128, 0 gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
    return text;
}

// XML has no place for most control characters, even escaped.
std::string Escaped(const std::string& text) {
    std::string printable;
    for (char c : text) {
        // The cast keeps the bytes of UTF-8 sequences, which are negative where char is signed.
        // Line breaks are dropped, not turned into spaces, so two lines run together.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') {
            printable += c;
        }
    }
    return platform::XmlEscaped(printable);
}

// These names go into the class attributes unescaped, so they must stay free of XML's special
// characters.
const char* ClassOf(Role role) {
    switch (role) {
        case Role::Bar:
            return "bar";
        case Role::DataLine:
            return "line";
        case Role::DataPoint:
            return "point";
        case Role::Grid:
            return "grid";
        case Role::Axis:
            return "axis";
        case Role::LegendKey:
            return "key";
        case Role::Title:
            return "title";
        case Role::Label:
            return "label";
        case Role::Background:
            break;
    }
    return "background";
}

void AppendAttribute(std::string* out, const char* name, double value) {
    *out += ' ';
    *out += name;
    *out += "=\"";
    AppendNumber(out, value);
    *out += '"';
}

// An outlined shape says outright that it has no fill, because SVG fills with black by default and
// a polyline would become a dark area.
void AppendPaint(std::string* out, const Shape& shape) {
    // Only rectangles and circles can be filled, and then they get no outline; for lines the flag
    // is ignored. The GDI painter keeps the same rule, so both pictures agree.
    if (shape.filled && (shape.kind == ShapeKind::Rect || shape.kind == ShapeKind::Circle)) {
        *out += " fill=\"" + ColorText(shape.fill) + "\"";
        return;
    }
    *out += " fill=\"none\" stroke=\"" + ColorText(shape.stroke) + "\"";
    AppendAttribute(out, "stroke-width", shape.strokeWidth);
    if (shape.dashed) {
        *out += " stroke-dasharray=\"6 4\"";
    }
}

}  // namespace

// Shapes are written in the order of the drawing, and SVG paints later ones over earlier ones, so
// a background has to come first. Rectangles, circles and texts must bring at least one point,
// lines two.
std::string DrawingToSvg(const Drawing& drawing) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    AppendAttribute(&out, "width", drawing.width);
    AppendAttribute(&out, "height", drawing.height);
    // The view box has the picture's own size, so one unit of a shape's coordinates is one pixel
    // until a viewer scales the picture.
    out += " viewBox=\"0 0 " + std::to_string(drawing.width) + " " +
           std::to_string(drawing.height) + "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
    for (const Shape& shape : drawing.shapes) {
        const std::string role = ClassOf(shape.role);
        switch (shape.kind) {
            case ShapeKind::Rect:
                out += "<rect class=\"" + role + "\"";
                AppendAttribute(&out, "x", shape.points[0].x);
                AppendAttribute(&out, "y", shape.points[0].y);
                AppendAttribute(&out, "width", shape.width);
                AppendAttribute(&out, "height", shape.height);
                AppendPaint(&out, shape);
                out += "/>\n";
                break;
            case ShapeKind::Circle:
                out += "<circle class=\"" + role + "\"";
                AppendAttribute(&out, "cx", shape.points[0].x);
                AppendAttribute(&out, "cy", shape.points[0].y);
                AppendAttribute(&out, "r", shape.radius);
                AppendPaint(&out, shape);
                out += "/>\n";
                break;
            case ShapeKind::Line:
                out += "<line class=\"" + role + "\"";
                AppendAttribute(&out, "x1", shape.points[0].x);
                AppendAttribute(&out, "y1", shape.points[0].y);
                AppendAttribute(&out, "x2", shape.points[1].x);
                AppendAttribute(&out, "y2", shape.points[1].y);
                AppendPaint(&out, shape);
                out += "/>\n";
                break;
            case ShapeKind::Polyline:
                out += "<polyline class=\"" + role + "\" points=\"";
                // Points come out as pairs parted by single spaces, such as "10,20.5 30,18".
                for (std::size_t i = 0; i < shape.points.size(); ++i) {
                    if (i > 0) {
                        out += ' ';
                    }
                    AppendNumber(&out, shape.points[i].x);
                    out += ',';
                    AppendNumber(&out, shape.points[i].y);
                }
                out += '"';
                AppendPaint(&out, shape);
                out += "/>\n";
                break;
            case ShapeKind::Text:
                out += "<text class=\"" + role + "\"";
                AppendAttribute(&out, "x", shape.points[0].x);
                AppendAttribute(&out, "y", shape.points[0].y);
                AppendAttribute(&out, "font-size", shape.fontSize);
                if (shape.bold) {
                    out += " font-weight=\"bold\"";
                }
                // SVG anchors text at its start by default, so only the other two cases are
                // written.
                if (shape.anchor != Anchor::Start) {
                    out += shape.anchor == Anchor::Middle ? " text-anchor=\"middle\""
                                                          : " text-anchor=\"end\"";
                }
                out +=
                    " fill=\"" + ColorText(shape.fill) + "\">" + Escaped(shape.text) + "</text>\n";
                break;
        }
    }
    return out + "</svg>\n";
}
