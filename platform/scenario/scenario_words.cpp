// Splitting scenario lines into words.
#include "scenario_words.h"

#include "platform/text.h"

namespace platform::scenario {
namespace {

// A carriage return is not a blank here, so one at the end of a line becomes part of the last
// word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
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
            // A backslash at the very end of the line has nothing to escape. It leaves the loop
            // and is reported as a missing closing quote, and line[pos + 1] is not read past the
            // text.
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

// Walks the line once, one word per turn. `type 5 "a b" # x` gives the words type, 5 and a b, and
// the source `type 5 "a b"`. A blank or comment-only line succeeds with no words and an empty
// source, so callers must check for that before they use the first word.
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
            // A `#` ends a bare word even with no blank before it: `click 5#x` gives click and 5.
            // Only inside quotes is it an ordinary character.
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
                    // The value joins the word built so far, so root="/a b" becomes the one word
                    // root=/a b. Its quoted flag stays false, since the word did not start with
                    // the quote.
                    pos = *next;
                    break;
                }
                word.utf8 += line[pos++];
            }
        }
        // Only a word that ended in a quote can fail here, as in `"a"b`; a bare word stops at one
        // of these limits by itself.
        if (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '#') {
            *error = "bad quoting: text right after a closing quote";
            return std::nullopt;
        }
        // Moved only after a finished word, which keeps trailing blanks and the comment out of the
        // source.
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
    char32_t codePoint = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = DecodeUtf8(text, pos, &codePoint);
        // Length 0 marks malformed input. It must end the loop, because pos would never advance.
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

std::optional<std::string> Utf8ToBytes(const std::string& utf8) {
    std::string bytes;
    char32_t codePoint = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t length = DecodeUtf8(utf8, pos, &codePoint);
        // Example: é is the two UTF-8 bytes C3 A9, decodes to U+00E9 and leaves as the single byte
        // E9.
        if (length == 0 || codePoint > 0xFF) {
            return std::nullopt;
        }
        bytes += static_cast<char>(static_cast<unsigned char>(codePoint));
        pos += length;
    }
    return bytes;
}

}  // namespace platform::scenario
