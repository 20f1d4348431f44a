// The chart painter of Windows builds: what GDI paints, and the PNG of it as the system's own
// icon reader takes it (the native windows show the chart as such an icon).
#include "gdi_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_png.h"
#include "platform/win32_api.h"

namespace {

// The one point is the top left corner, so Box(10, 5, 20, 10, ...) should cover columns 10 to 29
// and rows 5 to 14.
Shape Box(double x, double y, double width, double height, Color fill) {
    Shape shape;
    shape.kind = ShapeKind::Rect;
    shape.points = {{x, y}};
    shape.width = width;
    shape.height = height;
    shape.fill = fill;
    return shape;
}

Shape Text(const std::string& text, double x, double y, Anchor anchor) {
    Shape shape;
    shape.kind = ShapeKind::Text;
    shape.points = {{x, y}};
    shape.text = text;
    shape.fontSize = 16;
    shape.anchor = anchor;
    return shape;
}

Color At(const RgbImage& image, int x, int y) {
    // Pixels lie row by row, three bytes each and without padding: in an image 40 wide, (10, 5)
    // starts at (5 * 40 + 10) * 3 = 630. Nothing checks the range, so x and y must lie inside the
    // image.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

bool IsWhite(Color color) {
    return color.r == 255 && color.g == 255 && color.b == 255;
}

// The columns of rows [top, bottom) that hold anything but white.
std::vector<int> InkedColumns(const RgbImage& image, int top, int bottom) {
    // Columns come out in rising order and once each, since the inner loop stops at the first ink.
    // The tests rely on that: front() is the leftmost ink, back() the rightmost, and size() the
    // number of inked columns.
    std::vector<int> columns;
    for (int x = 0; x < image.width; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (!IsWhite(At(image, x, y))) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

TEST(GdiPainter, FillsRectanglesOnAWhiteBackground) {
    Drawing drawing{40, 30, {Box(10, 5, 20, 10, {200, 30, 40})}};
    const RgbImage image = PaintWithGdi(drawing);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 30);
    // The first two points are opposite corners of the box, its first and its last pixel.
    for (const auto& [x, y] : {std::pair{10, 5}, {29, 14}, {20, 10}}) {
        const Color inside = At(image, x, y);
        EXPECT_EQ(inside.r, 200);
        EXPECT_EQ(inside.g, 30);
        EXPECT_EQ(inside.b, 40);
    }
    // One step outside the box on the left, the right (10 + 20 = 30 is no longer filled) and
    // below, then two corners of the image.
    for (const auto& [x, y] : {std::pair{9, 5}, {30, 14}, {20, 15}, {0, 0}, {39, 29}}) {
        EXPECT_TRUE(IsWhite(At(image, x, y))) << x << "," << y;
    }
}

// Text stands on its anchor: after it, around it or before it.
TEST(GdiPainter, TextIsDrawnWhereItsAnchorSays) {
    struct Case {
        Anchor anchor;
        bool leftOfAnchor, rightOfAnchor;
    } const cases[] = {
        {Anchor::Start, false, true},
        {Anchor::Middle, true, true},
        {Anchor::End, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        Drawing drawing{200, 40, {Text("Walk-ins", 100, 25, c.anchor)}};
        const std::vector<int> inked = InkedColumns(PaintWithGdi(drawing), 0, 40);
        ASSERT_FALSE(inked.empty());
        // The anchor is at 100. Two pixels of slack on each side keep a glyph edge that strays
        // slightly over it from counting as text on that side.
        EXPECT_EQ(inked.front() < 98, c.leftOfAnchor) << inked.front();
        EXPECT_EQ(inked.back() > 102, c.rightOfAnchor) << inked.back();
    }
}

TEST(GdiPainter, DashedLinesLeaveGaps) {
    Shape line;
    line.kind = ShapeKind::Line;
    line.points = {{0, 5}, {100, 5}};
    line.stroke = {0, 0, 0};
    // The solid drawing is built before the dashed flag is set, so one line serves for both.
    Drawing solid{100, 10, {line}};
    line.dashed = true;
    Drawing dashed{100, 10, {line}};
    // The line spans the full width, so a solid one inks all 100 columns; dashes must ink 51 to 69
    // of them.
    EXPECT_EQ(InkedColumns(PaintWithGdi(solid), 0, 10).size(), 100u);
    const std::size_t inked = InkedColumns(PaintWithGdi(dashed), 0, 10).size();
    EXPECT_GT(inked, 50u);
    EXPECT_LT(inked, 70u);
}

// The PNG, read back by the system as the icon the chart window shows, has the painted pixels.
TEST(GdiPainter, TheSystemReadsThePngBackAsAnIcon) {
    const Drawing drawing{64, 48, {Box(8, 8, 16, 16, {0, 128, 255})}};
    const std::string png = DrawingToPng(drawing);
    ASSERT_FALSE(png.empty()) << PngFailure();
    // With both sizes 0 and no LR_DEFAULTSIZE the icon keeps the picture's own 64 by 48, which the
    // pixel checks below need.
    HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(const_cast<char*>(png.data())),
                                          static_cast<DWORD>(png.size()), TRUE, 0x00030000, 0, 0,
                                          LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr) << GetLastError();
    ICONINFO info{};
    // GetIconInfo hands out new bitmaps that the caller owns, hence the two DeleteObject calls
    // besides DestroyIcon.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = 64;
    // A negative height asks for the top row first; with 48 the rows would arrive upside down.
    header.bmiHeader.biHeight = -48;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> bgrx(64 * 48 * 4);
    HDC dc = GetDC(nullptr);
    const int rows = GetDIBits(dc, info.hbmColor, 0, 48, bgrx.data(), &header, DIB_RGB_COLORS);
    // Everything is released before the row count is asserted, because a failed ASSERT leaves the
    // test at once.
    ReleaseDC(nullptr, dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    ASSERT_EQ(rows, 48);
    auto pixel = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * 64 + x) * 4;
        // GDI stores blue first, so the bytes are turned round to red, green, blue.
        return std::vector<int>{bgrx[at + 2], bgrx[at + 1], bgrx[at]};
    };
    EXPECT_EQ(pixel(16, 16), (std::vector<int>{0, 128, 255}));
    EXPECT_EQ(pixel(40, 30), (std::vector<int>{255, 255, 255}));
}

}  // namespace
