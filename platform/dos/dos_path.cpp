/*
 * Reads a DOS name from the left: the drive prefix is cut off first, then the root flag is set,
 * then the text is split at its backslashes. The components come out as written; "." and ".." take
 * effect only when WalkComponents applies them to a base list. Case is folded for ASCII letters
 * alone, byte by byte, so results do not depend on the locale.
 */
#include "dos_path.h"

#include "platform/dos.h"

namespace platform::dos {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char UpperAsciiChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool HasWildcards(std::string_view component) {
    return component.find_first_of("*?") != std::string_view::npos;
}

// Starts from a fresh result, so a refused name carries none of the drive or components read
// before.
DosPathParse Refused(std::string reason) {
    DosPathParse result;
    result.error = ERROR_INVALID_NAME;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

DosPathParse ParseDosPath(std::string_view text) {
    DosPathParse result;
    if (text.find('\0') != std::string_view::npos) {
        return Refused("a NUL byte in the name");
    }
    // Must come before the colon check, which can then refuse every colon still left: "C:A" gives
    // drive 2 and the relative component "A", while "C:A:B" is refused.
    if (text.size() >= 2 && text[1] == ':' && IsAsciiLetter(text[0])) {
        result.path.drive = UpperAsciiChar(text[0]) - 'A';
        text.remove_prefix(2);
    }
    if (text.find(':') != std::string_view::npos) {
        return Refused("a colon that does not follow a drive letter");
    }
    if (text.find('/') != std::string_view::npos) {
        return Refused("a '/' inside a name component (DOS names separate with backslashes)");
    }
    if (!text.empty() && text.front() == '\\') {
        result.path.absolute = true;
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            result.path.components.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    const auto& components = result.path.components;
    // Written as i + 1 < size() because size() - 1 would wrap round for a name without components,
    // such as "C:\\".
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        if (HasWildcards(components[i])) {
            return Refused("a wildcard in a directory component");
        }
    }
    result.path.lastHasWildcards = !components.empty() && HasWildcards(components.back());
    return result;
}

std::vector<std::string> WalkComponents(std::vector<std::string> base,
                                        const std::vector<std::string>& relative) {
    for (const std::string& component : relative) {
        if (component == ".") {
            continue;
        }
        if (component == "..") {
            // At the root ".." is dropped without an error: "..", "..", "A" walked from "TALLIMO"
            // ends at "A".
            if (!base.empty()) {
                base.pop_back();
            }
            continue;
        }
        base.push_back(component);
    }
    return base;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAsciiChar(a[i]) != UpperAsciiChar(b[i])) {
            return false;
        }
    }
    return true;
}

std::string UpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = UpperAsciiChar(c);
    }
    return result;
}

}  // namespace platform::dos
