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

// A red and a blue pixel, whole file (opaque RGBA): the CRCs and the Adler-32 are zlib's for the
// same bytes.
TEST(PngWriter, WritesTheWholeFileOfATinyImage) {
    const RgbImage image{2, 1, {255, 0, 0, 0, 0, 255}};
    const std::string expected =
        std::string("\x89PNG\r\n\x1a\n", 8) +
        Bytes({0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,    0,    0,    2,   0,
               0, 0, 1, 8,  6,   0,   0,   0,   0xf4, 0x22, 0x7f, 0x8a}) +
        Bytes({0,    0,    0,    20,   'I',  'D',  'A',  'T',  0x78, 0x01, 0x01,
               0x09, 0x00, 0xf6, 0xff, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00,
               0xff, 0xff, 0x0f, 0xf9, 0x03, 0xfd, 0xa6, 0x2e, 0x70, 0x51}) +
        Bytes({0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
    EXPECT_EQ(PngOf(image), expected);
}

// A picture of more than 64 KiB of rows takes several stored blocks, each at most 65535 bytes,
// only the last one marked final.
TEST(PngWriter, SplitsLargeImagesIntoStoredBlocks) {
    RgbImage image{300, 100, std::vector<std::uint8_t>(300 * 100 * 3, 0x80)};
    const std::string png = PngOf(image);
    const std::size_t raw = (300 * 4 + 1) * 100;  // 120100 bytes: two blocks
    const std::size_t idat = 2 + 2 * 5 + raw + 4;
    ASSERT_EQ(png.size(), 8 + 25 + 12 + idat + 12);
    const std::size_t zlib = 8 + 25 + 8;
    EXPECT_EQ(png.substr(zlib, 7), Bytes({0x78, 0x01, 0x00, 0xff, 0xff, 0x00, 0x00}));
    const std::size_t second = zlib + 2 + 5 + 65535;
    const std::size_t rest = raw - 65535;
    EXPECT_EQ(png.substr(second, 5),
              Bytes({0x01, static_cast<int>(rest & 0xff), static_cast<int>(rest >> 8),
                     static_cast<int>(~rest & 0xff), static_cast<int>((~rest >> 8) & 0xff)}));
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
