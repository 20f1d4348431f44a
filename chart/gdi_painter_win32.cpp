/*
 * Paints a drawing with GDI on a 32-bit bitmap in memory and copies the pixels out as RGB. The
 * shapes are painted in order, each with its own pen and brush, which are selected for that shape
 * and deleted after it. Coordinates are rounded to whole pixels on the way. When the device
 * context or the bitmap cannot be made, the image stays without pixels, which PngOf answers with
 * an empty string.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gdi_painter.h"
#include "platform/win32_api.h"

namespace {

int Pixel(double value) {
    return static_cast<int>(std::lround(value));
}

COLORREF ColorOf(const Color& color) {
    return RGB(color.r, color.g, color.b);
}

std::wstring Wide(const std::string& utf8) {
    // The first call only measures and the second converts. The size is passed explicitly, so no
    // closing zero is counted; empty text or a failed measurement gives an empty string.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            length);
    }
    return wide;
}

// A GDI object selected into the DC for as long as it lives.
class Selected {
  public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object) {
        previous_ = SelectObject(dc, object);
    }
    ~Selected() {
        // The old object goes back first, because GDI objects must not be deleted while selected
        // into a DC. Several of these in one scope unwind in reverse order, so the DC ends as it
        // began.
        SelectObject(dc_, previous_);
        DeleteObject(object_);
    }
    // A copy would restore and delete the same object twice.
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ object_, previous_;
};

HGDIOBJ PenFor(const Shape& shape) {
    LOGBRUSH brush{BS_SOLID, ColorOf(shape.stroke), 0};
    // A thin line stays visible: a width of 0.4 rounds to 0 and is raised to 1.
    const DWORD width = static_cast<DWORD>(std::max(1, Pixel(shape.strokeWidth)));
    if (shape.dashed) {
        // The same dashes as the SVG and Qt pictures: 6 pixels drawn, 4 left out.
        const DWORD dashes[] = {6, 4};
        // Flat ends keep the gaps open; round ones would reach into the 4 pixels left out.
        return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, width, &brush, 2, dashes);
    }
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, width, &brush, 0,
                        nullptr);
}

void PaintText(HDC dc, const Shape& shape, POINT at) {
    Selected font(
        dc, CreateFontW(-Pixel(shape.fontSize), 0, 0, 0, shape.bold ? FW_BOLD : FW_NORMAL, FALSE,
                        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Arial"));
    const UINT align = shape.anchor == Anchor::Middle ? TA_CENTER
                       : shape.anchor == Anchor::End  ? TA_RIGHT
                                                      : TA_LEFT;
    // The point of a text is its baseline, as in SVG.
    SetTextAlign(dc, TA_BASELINE | align);
    SetTextColor(dc, ColorOf(shape.fill));
    const std::wstring text = Wide(shape.text);
    TextOutW(dc, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
}

void Paint(HDC dc, const Shape& shape) {
    if (shape.points.empty()) {
        return;
    }
    const POINT at{Pixel(shape.points[0].x), Pixel(shape.points[0].y)};
    const bool filled =
        shape.filled && (shape.kind == ShapeKind::Rect || shape.kind == ShapeKind::Circle);
    Selected pen(dc, filled ? CreatePen(PS_NULL, 0, 0) : PenFor(shape));
    // The stock brush is also passed to DeleteObject in the end, which Windows allows and which
    // does no harm.
    Selected brush(dc, filled ? CreateSolidBrush(ColorOf(shape.fill))
                              : static_cast<HGDIOBJ>(GetStockObject(NULL_BRUSH)));
    switch (shape.kind) {
        case ShapeKind::Rect: {
            // The far edges are rounded from their own positions, not from a rounded width, so
            // rectangles that touch still touch: x 10.4 and width 5.3 end at 16, where 10 + 5
            // would give 15.
            const RECT rect{at.x, at.y, Pixel(shape.points[0].x + shape.width),
                            Pixel(shape.points[0].y + shape.height)};
            if (filled) {
                // A null pen leaves the last row and column out: the rectangle is filled whole.
                FillRect(dc, &rect, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
            } else {
                Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
            }
            break;
        }
        case ShapeKind::Circle: {
            const int r = Pixel(shape.radius);
            // GDI leaves the right and bottom edge of the box out, hence the + 1: centre 10 and
            // radius 3 give the box 7 to 14, whose last column is 13.
            Ellipse(dc, at.x - r, at.y - r, at.x + r + 1, at.y + r + 1);
            break;
        }
        case ShapeKind::Line:
        case ShapeKind::Polyline: {
            std::vector<POINT> points;
            for (const Point& point : shape.points) {
                points.push_back({Pixel(point.x), Pixel(point.y)});
            }
            Polyline(dc, points.data(), static_cast<int>(points.size()));
            break;
        }
        case ShapeKind::Text:
            PaintText(dc, shape, at);
            break;
    }
}

}  // namespace

RgbImage PaintWithGdi(const Drawing& drawing) {
    RgbImage image;
    if (drawing.width <= 0 || drawing.height <= 0) {
        return image;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        return image;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = drawing.width;
    info.bmiHeader.biHeight = -drawing.height;  // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ previous = SelectObject(dc, bitmap);
        // A new bitmap is all zeros, which is black, so it is whitened before the shapes.
        PatBlt(dc, 0, 0, drawing.width, drawing.height, WHITENESS);
        // Otherwise the space behind letters and between dashes would be filled with the
        // background colour.
        SetBkMode(dc, TRANSPARENT);
        for (const Shape& shape : drawing.shapes) {
            Paint(dc, shape);
        }
        // GDI may hold drawing calls back in a batch; they must be done before the pixels are read
        // directly.
        GdiFlush();
        const std::size_t count =
            static_cast<std::size_t>(drawing.width) * static_cast<std::size_t>(drawing.height);
        // The pixels belong to the bitmap, so they are copied before it is deleted. At 32 bits a
        // row needs no padding, so pixel i starts at byte i * 4, in the order blue, green, red.
        const auto* bgrx = static_cast<const std::uint8_t*>(bits);
        image.width = drawing.width;
        image.height = drawing.height;
        image.rgb.resize(count * 3);
        for (std::size_t i = 0; i < count; ++i) {
            image.rgb[i * 3] = bgrx[i * 4 + 2];
            image.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
            image.rgb[i * 3 + 2] = bgrx[i * 4];
        }
        // The bitmap must leave the DC before it can be deleted.
        SelectObject(dc, previous);
    }
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return image;
}
