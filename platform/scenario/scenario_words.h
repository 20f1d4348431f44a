// The lexical layer of the scenario language: one line into words, and UTF-8 into the
// program's bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::scenario {

struct Word {
    std::string utf8;     // escapes resolved, still UTF-8
    bool quoted = false;  // the whole word was one quoted string (so `"none"` is not `none`)
};

struct SplitLine {
    std::vector<Word> words;
    std::string source;  // the line without its comment and outer blanks
};

// Splits one line (no line feed in it). On a quoting fault returns nullopt and says why.
std::optional<SplitLine> SplitScenarioLine(const std::string& line, std::string* error);

// True when `text` is well-formed UTF-8.
bool IsUtf8(const std::string& text);

// Each code point U+0000..U+00FF becomes the byte of the same value. Fails on a code point above
// U+00FF (or on malformed UTF-8).
std::optional<std::string> Utf8ToBytes(const std::string& utf8);

}  // namespace platform::scenario
