#include "transcript_clipboard.h"

#include <cstdint>

#include "scenario/json_text.h"

namespace product {

using platform::scenario::JsonValue;
using platform::scenario::ParseJson;

ClipboardFind LastClipboardData(const std::string& transcript) {
    ClipboardFind found;
    std::size_t start = 0;
    int number = 0;
    while (start < transcript.size()) {
        std::size_t end = transcript.find('\n', start);
        if (end == std::string::npos) {
            end = transcript.size();
        }
        const std::string line = transcript.substr(start, end - start);
        start = end + 1;
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::string error;
        const std::optional<JsonValue> event = ParseJson(line, &error);
        if (!event || !event->IsObject()) {
            found.problem = "line " + std::to_string(number) + " is no transcript event" +
                            (error.empty() ? "" : ": " + error);
            continue;
        }
        const std::string kind = event->StringOf("event");
        if (kind == "clipboard") {
            found.data = event->StringOf("data");
        } else if (kind == "error") {
            found.problem = "the scenario stopped: " + event->StringOf("message");
        }
    }
    if (!found.data && found.problem.empty()) {
        found.problem = "nothing was placed on the clipboard";
    }
    return found;
}

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where the code page assigns nothing.
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::uint32_t code, std::string* out) {
    if (code < 0x80) {
        *out += static_cast<char>(code);
    } else if (code < 0x800) {
        *out += static_cast<char>(0xC0 | (code >> 6));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out += static_cast<char>(0xE0 | (code >> 12));
        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string Windows1252ToUtf8(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        std::uint32_t code = byte;
        if (byte >= 0x80 && byte <= 0x9F) {
            code = kHighControls[byte - 0x80] != 0 ? kHighControls[byte - 0x80] : 0xFFFD;
        }
        AppendUtf8(code, &text);
    }
    return text;
}

std::string UnixLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace product
