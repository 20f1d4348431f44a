// The PNG writer's files read back by Qt's own PNG reader, pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>

#include "png_writer.h"

namespace {

// Each channel follows its own formula, so swapped channels or shifted rows show up as wrong
// pixels. The casts wrap at 256: x = 40, y = 0 gives red 280 - 256 = 24.
RgbImage Pattern(int width, int height) {
    RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgb.push_back(static_cast<std::uint8_t>(x * 7 + y));
            image.rgb.push_back(static_cast<std::uint8_t>(y * 5));
            image.rgb.push_back(static_cast<std::uint8_t>(x ^ y));
        }
    }
    return image;
}

// Flat colour with bars and a line, as charts are: long repeats of the pixel before and of the
// row above, and short ones.
RgbImage Bars(int width, int height) {
    RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bars are 7 columns wide in every 23 and start below the top third. Their red steps
            // through 40, 41, 42, which breaks up the long repeats. Where a line crosses a bar
            // only red drops to 0, giving (0, 120, 200); elsewhere the line is black.
            const bool bar = x % 23 < 7 && y > height / 3;
            const bool line = y == height / 2 || x == width / 4;
            const std::uint8_t shade = line ? 0 : bar ? static_cast<std::uint8_t>(40 + x % 3) : 255;
            image.rgb.insert(image.rgb.end(), {shade, static_cast<std::uint8_t>(bar ? 120 : shade),
                                               static_cast<std::uint8_t>(bar ? 200 : shade)});
        }
    }
    return image;
}

TEST(PngWriterRead, QtReadsBackEveryPixel) {
    // The sizes include a single pixel, a single column and a single row. At four bytes a pixel
    // and a filter byte, a row 9000 wide takes 36001 bytes, more than deflate's window of 32768,
    // so there a repeat cannot reach back to the row above.
    struct Case {
        int width, height;
        bool bars;
    } const cases[] = {{1, 1, false},     {3, 2, false},  {17, 5, false}, {300, 100, false},
                       {612, 237, false}, {1, 300, true}, {300, 1, true}, {97, 61, true},
                       {612, 237, true},  {9000, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.bars ? " bars" : ""));
        const RgbImage image = c.bars ? Bars(c.width, c.height) : Pattern(c.width, c.height);
        const std::string png = PngOf(image);
        QImage read;
        ASSERT_TRUE(read.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                      static_cast<int>(png.size()), "PNG"));
        ASSERT_EQ(read.width(), c.width);
        ASSERT_EQ(read.height(), c.height);
        // Mismatches are counted and checked once, so a broken picture gives one failure instead
        // of up to 612 * 237 = 145044. A pixel adds 1 however many of its channels differ.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * c.width + x) * 3;
                const QRgb pixel = read.pixel(x, y);
                wrong += qRed(pixel) != image.rgb[at] || qGreen(pixel) != image.rgb[at + 1] ||
                         qBlue(pixel) != image.rgb[at + 2];
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
