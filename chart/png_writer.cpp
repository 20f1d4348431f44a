/*
 * Builds a PNG in memory from RGB pixels: the signature, then the header, data and end chunks. The
 * pixels are first laid out as rows of a filter byte and RGBA, which ZlibOfRows compresses using
 * the same row length.
 */
#include "png_writer.h"

#include <array>
#include <cstddef>

#include "deflate.h"

namespace {

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
    // The table is built on the first call and kept; each entry is the CRC step for one byte
    // value, done bit by bit.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc = table[(crc ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// PNG stores its numbers with the highest byte first: 800 becomes 0, 0, 3, 32.
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// A chunk: its length, type and data, then the CRC of type and data.
void PutChunk(std::string& png, const char* type, const std::string& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // The CRC starts here, after the length, which it must not cover.
    const std::size_t start = png.size();
    png.append(type, 4);
    png.append(data);
    PutBigEndian(png, Crc32(png, start));
}

}  // namespace

std::string PngOf(const RgbImage& image) {
    // The size check also guarantees that the pixel iterator below ends exactly at the end of the
    // bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        return "";
    }
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    // A list of characters keeps the zero bytes, at which a plain string literal would end.
    header += {'\x08', '\x06', '\x00', '\x00', '\x00'};  // 8 bits, RGBA, deflate, no interlace
    // Each row after filter type 0: its pixels as they are, each opaque.
    std::string raw;
    raw.reserve((static_cast<std::size_t>(image.width) * 4 + 1) *
                static_cast<std::size_t>(image.height));
    auto pixel = image.rgb.begin();
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0');
        for (int x = 0; x < image.width; ++x, pixel += 3) {
            raw.append(pixel, pixel + 3);
            raw.push_back('\xff');
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    // Must match the rows built above: a width of 2 gives 9 bytes.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4 + 1;
    PutChunk(png, "IDAT", ZlibOfRows(raw, stride, 4));
    PutChunk(png, "IEND", "");
    return png;
}
