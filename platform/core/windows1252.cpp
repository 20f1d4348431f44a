/*
 * Converts text between Windows-1252 bytes and UTF-8, one code point at a time. Each byte is
 * turned into a code point and then encoded; on the way back a code point is decoded and its byte
 * looked up. Conversion to UTF-8 always produces a string, while the way back gives up the whole
 * text at the first malformed sequence or the first character that has no byte.
 */
#include <cstdint>

#include "platform/text.h"

namespace platform {

namespace {

// 0x80 to 0x9F; 0 where Windows-1252 leaves the byte undefined.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are enough, since no code point passed in here exceeds 0xFFFF. The euro sign 0x20AC
// becomes E2 82 AC.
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

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte, Undefined undefined) {
    if (byte >= 0x80 && byte < 0xA0) {
        if (kHighControls[byte - 0x80] != 0) {
            return kHighControls[byte - 0x80];
        }
        // Byte 0x81 has no character: it gives U+FFFD when replacement is asked for, otherwise the
        // code point 0x81.
        return undefined == Undefined::Replaced ? U'\uFFFD' : byte;
    }
    return byte;
}

std::optional<unsigned char> UnicodeToWindows1252(char32_t c) {
    // In these two ranges the byte and the code point have the same value.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    // Searching through the forward conversion avoids a second table that could disagree with the
    // first.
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
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(utf8, at, &c);
        if (length == 0) {
            return std::nullopt;
        }
        at += length;
        std::optional<unsigned char> byte = UnicodeToWindows1252(c);
        if (!byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

// Returns the number of bytes read, or 0 for a malformed sequence, leaving *codePoint untouched.
// The position must lie inside the text, as it is read unchecked.
std::size_t DecodeUtf8(const std::string& text, std::size_t pos, char32_t* codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest code point that needs the chosen length. C0 AF decodes to 0x2F, below the
    // two-byte minimum 0x80, and is refused.
    char32_t minimum = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    // An overlong form would let "/" or "." pass as another sequence of bytes.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *codePoint = value;
    return length;
}

}  // namespace platform
