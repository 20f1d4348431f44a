#include <cstdint>

#include "platform/text.h"

namespace platform {

namespace {

// 0x80 to 0x9F; 0 where Windows-1252 leaves the byte undefined.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(char32_t c, std::string* out) {
    if (c < 0x80) {
        *out += static_cast<char>(c);
    } else if (c < 0x800) {
        *out += static_cast<char>(0xC0 | (c >> 6));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out += static_cast<char>(0xE0 | (c >> 12));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next code point of UTF-8 text, or nullopt for a malformed sequence.
std::optional<char32_t> NextCodePoint(const std::string& text, std::size_t* at) {
    const auto lead = static_cast<unsigned char>(text[*at]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || *at + static_cast<std::size_t>(length) > text.size()) {
        return std::nullopt;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[*at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3F);
    }
    *at += static_cast<std::size_t>(length);
    return c;
}

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte, Undefined undefined) {
    if (byte >= 0x80 && byte < 0xA0) {
        if (kHighControls[byte - 0x80] != 0) {
            return kHighControls[byte - 0x80];
        }
        return undefined == Undefined::Replaced ? U'\uFFFD' : byte;
    }
    return byte;
}

std::optional<unsigned char> UnicodeToWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    for (unsigned char byte = 0x80; byte < 0xA0; ++byte) {
        if (Windows1252ToUnicode(byte) == c) {
            return byte;
        }
    }
    return std::nullopt;
}

std::string Windows1252ToUtf8(const std::string& bytes, Undefined undefined) {
    std::string out;
    out.reserve(bytes.size());
    for (char byte : bytes) {
        AppendUtf8(Windows1252ToUnicode(static_cast<unsigned char>(byte), undefined), &out);
    }
    return out;
}

std::optional<std::string> Utf8ToWindows1252(const std::string& utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        std::optional<char32_t> c = NextCodePoint(utf8, &at);
        if (!c) {
            return std::nullopt;
        }
        std::optional<unsigned char> byte = UnicodeToWindows1252(*c);
        if (!byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

}  // namespace platform
