/*
 * Compares Windows-1252 strings without regard to case, folding byte by byte with fixed rules so
 * that the C locale plays no part, and escapes text for XML.
 */
#include "platform/text.h"

#include <algorithm>

namespace platform {
namespace {

unsigned char Fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<unsigned char>(c + 0x20);
    }
    // Windows-1252: the accented capitals, and the few capitals elsewhere in the upper half.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        // 0xD7 is left out because it is the multiplication sign, which has no lower case. For
        // example, 0xC9 becomes 0xE9.
        return static_cast<unsigned char>(c + 0x20);
    }
    switch (c) {
        case 0x8A:
            return 0x9A;
        case 0x8C:
            return 0x9C;
        case 0x8E:
            return 0x9E;
        case 0x9F:
            return 0xFF;
        default:
            return c;
    }
}

}  // namespace

// Returns -1, 0 or 1. When one string is the start of the other, the shorter comes first, so "ab"
// sorts before "ABC".
int CompareNoCase(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = Fold(static_cast<unsigned char>(a[i]));
        unsigned char y = Fold(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    // Unequal lengths settle the answer without a byte being folded.
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// Apostrophes pass through unchanged, so an attribute value needs double quotes around it.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace platform
