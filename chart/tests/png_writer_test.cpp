#include "png_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// A red and a blue pixel, whole file (opaque RGBA) but the compressed bits: the CRCs and the
// Adler-32 are zlib's for the same bytes. Readers check the pixels (png_writer_qt_test.cpp).
TEST(PngWriter, WritesTheWholeFileOfATinyImage) {
    const RgbImage image{2, 1, {255, 0, 0, 0, 0, 255}};
    const std::string png = PngOf(image);
    const std::string head = std::string("\x89PNG\r\n\x1a\n", 8) +
                             Bytes({0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,    0,    0,    2,   0,
                                    0, 0, 1, 8,  6,   0,   0,   0,   0xf4, 0x22, 0x7f, 0x8a});
    const std::string end = Bytes({0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
    ASSERT_GT(png.size(), head.size() + 12 + end.size());
    EXPECT_EQ(png.substr(0, head.size()), head);
    EXPECT_EQ(png.substr(png.size() - end.size()), end);
    const std::string idat = png.substr(head.size(), png.size() - head.size() - end.size());
    EXPECT_EQ(idat.substr(4, 4), "IDAT");
    EXPECT_EQ(idat.size(), 12 + std::size_t{static_cast<std::uint8_t>(idat[3])});
    EXPECT_EQ(idat.substr(8, 2), Bytes({0x78, 0x01}));
    EXPECT_EQ(idat.substr(idat.size() - 8, 4), Bytes({0x0f, 0xf9, 0x03, 0xfd}));  // Adler-32
}

// A chart is mostly flat colour: its rows shrink to a small part of their size.
TEST(PngWriter, FlatAreasTakeLittleRoom) {
    RgbImage image{612, 237, {}};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool bar = x % 40 < 12 && y > 100;
            image.rgb.insert(image.rgb.end(), {bar ? std::uint8_t{31} : std::uint8_t{255},
                                               bar ? std::uint8_t{119} : std::uint8_t{255},
                                               bar ? std::uint8_t{180} : std::uint8_t{255}});
        }
    }
    const std::size_t raw = (612 * 4 + 1) * 237;
    EXPECT_LT(PngOf(image).size(), raw / 50);
}

TEST(PngWriter, AnImageWithoutPixelsOrWithTheWrongByteCountIsNothing) {
    struct Case {
        const char* what;
        RgbImage image;
    } const cases[] = {
        {"no width", {0, 4, {}}},
        {"no height", {4, 0, {}}},
        {"too few bytes", {2, 2, std::vector<std::uint8_t>(11)}},
        {"too many bytes", {2, 2, std::vector<std::uint8_t>(13)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PngOf(c.image), "");
    }
}

}  // namespace
