#include "png_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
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

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// A chunk: its length, type and data, then the CRC of type and data.
void PutChunk(std::string& png, const char* type, const std::string& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.append(type, 4);
    png.append(data);
    PutBigEndian(png, Crc32(png, start));
}

// The zlib stream of `raw` in stored blocks of at most 65535 bytes each.
std::string StoredZlib(const std::string& raw) {
    std::string out = {'\x78', '\x01'};
    std::uint32_t a = 1, b = 0;  // Adler-32
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out.push_back(last ? '\x01' : '\x00');
        const auto len = static_cast<std::uint16_t>(length);
        const auto nlen = static_cast<std::uint16_t>(~len);
        out.push_back(static_cast<char>(len & 0xFF));
        out.push_back(static_cast<char>(len >> 8));
        out.push_back(static_cast<char>(nlen & 0xFF));
        out.push_back(static_cast<char>(nlen >> 8));
        for (std::size_t i = at; i < at + length; ++i) {
            a = (a + static_cast<std::uint8_t>(raw[i])) % 65521;
            b = (b + a) % 65521;
        }
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    PutBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

std::string PngOf(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        return "";
    }
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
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
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", "");
    return png;
}
