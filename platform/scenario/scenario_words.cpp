// Splitting scenario lines into words.
#include "scenario_words.h"

#include <cstdint>

namespace platform::scenario {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Decodes one UTF-8 sequence at text[pos]; returns its length, or 0 when it is malformed.
std::size_t DecodeUtf8(const std::string& text, std::size_t pos, std::uint32_t* codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    std::size_t length = 0;
    std::uint32_t value = 0;
    std::uint32_t minimum = 0;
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
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *codePoint = value;
    return length;
}

// Reads a quoted string starting at line[pos] == '"'; appends its content to `out` and returns
// the position after the closing quote, or nullopt.
std::optional<std::size_t> ReadQuoted(const std::string& line, std::size_t pos, std::string* out,
                                      std::string* error) {
    ++pos;
    while (pos < line.size()) {
        char c = line[pos];
        if (c == '"') {
            return pos + 1;
        }
        if (c == '\\') {
            if (pos + 1 >= line.size()) {
                break;
            }
            switch (line[pos + 1]) {
                case '"':
                    *out += '"';
                    break;
                case '\\':
                    *out += '\\';
                    break;
                case 't':
                    *out += '\t';
                    break;
                case 'r':
                    *out += '\r';
                    break;
                case 'n':
                    *out += '\n';
                    break;
                default:
                    *error = std::string("bad quoting: unknown escape \\") + line[pos + 1];
                    return std::nullopt;
            }
            pos += 2;
            continue;
        }
        *out += c;
        ++pos;
    }
    *error = "bad quoting: the string has no closing quote";
    return std::nullopt;
}

}  // namespace

std::optional<SplitLine> SplitScenarioLine(const std::string& line, std::string* error) {
    SplitLine result;
    std::size_t pos = 0;
    std::size_t sourceEnd = 0;
    while (pos < line.size()) {
        if (IsBlank(line[pos])) {
            ++pos;
            continue;
        }
        if (line[pos] == '#') {
            break;
        }
        Word word;
        if (line[pos] == '"') {
            auto next = ReadQuoted(line, pos, &word.utf8, error);
            if (!next) {
                return std::nullopt;
            }
            word.quoted = true;
            pos = *next;
        } else {
            while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '#') {
                if (line[pos] == '"') {
                    // A quoted value may follow "key=", nowhere else inside a word.
                    if (word.utf8.empty() || word.utf8.back() != '=') {
                        *error = "bad quoting: a quote inside a word";
                        return std::nullopt;
                    }
                    auto next = ReadQuoted(line, pos, &word.utf8, error);
                    if (!next) {
                        return std::nullopt;
                    }
                    pos = *next;
                    break;
                }
                word.utf8 += line[pos++];
            }
        }
        if (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '#') {
            *error = "bad quoting: text right after a closing quote";
            return std::nullopt;
        }
        sourceEnd = pos;
        result.words.push_back(std::move(word));
    }
    std::size_t sourceStart = line.find_first_not_of(" \t");
    if (!result.words.empty() && sourceStart != std::string::npos) {
        result.source = line.substr(sourceStart, sourceEnd - sourceStart);
    }
    return result;
}

bool IsUtf8(const std::string& text) {
    std::uint32_t codePoint = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = DecodeUtf8(text, pos, &codePoint);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

std::optional<std::string> Utf8ToBytes(const std::string& utf8) {
    std::string bytes;
    std::uint32_t codePoint = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t length = DecodeUtf8(utf8, pos, &codePoint);
        if (length == 0 || codePoint > 0xFF) {
            return std::nullopt;
        }
        bytes += static_cast<char>(static_cast<unsigned char>(codePoint));
        pos += length;
    }
    return bytes;
}

}  // namespace platform::scenario
