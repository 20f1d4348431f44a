#include "wildcard.h"

namespace platform::dos {
namespace {

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// One part against one part. The usual glob walk with a single back-up point for the last '*';
// '?' takes a character while there is one, and what is left of the pattern once the name has
// run out may only be wildcards, which then match nothing.
bool MatchPart(std::string_view pattern, std::string_view name) {
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t p = 0, n = 0;
    std::size_t star = kNone, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starName = n;
            continue;
        }
        if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
            ++p;
            ++n;
            continue;
        }
        if (star == kNone) {
            return false;
        }
        p = star + 1;
        n = ++starName;
    }
    while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) {
        ++p;
    }
    return p == pattern.size();
}

struct Parts {
    std::string_view name, extension;
};

Parts Split(std::string_view text) {
    const std::size_t period = text.rfind('.');
    if (period == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, period), text.substr(period + 1)};
}

}  // namespace

bool MatchDosPattern(std::string_view pattern, std::string_view name) {
    if (pattern == "*") {
        return true;
    }
    const Parts p = Split(pattern);
    const Parts n = Split(name);
    return MatchPart(p.name, n.name) && MatchPart(p.extension, n.extension);
}

}  // namespace platform::dos
