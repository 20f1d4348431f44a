// Reading a DOS name ("C:\\TALLIMO\\X.INI", "..\\A", "sub\\file.txt") into a drive, a root flag
// and components, without touching the file system. Pure, so that it can be fuzzed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::dos {

struct DosPath {
    int drive = -1;                       // 0 = A:; -1 when the name gives no drive
    bool absolute = false;                // begins at the drive's root ("\\..." or "C:\\...")
    std::vector<std::string> components;  // as written; "." and ".." kept; empty ones dropped
    bool lastHasWildcards = false;        // '*' or '?' in the last component
};

struct DosPathParse {
    int error = 0;       // DOS_OK, or ERROR_INVALID_NAME
    std::string reason;  // why a name was refused, for diagnostics and tests
    DosPath path;
};

// Refuses a NUL byte, a '/' (DOS names separate with backslashes), a ':' anywhere but after a
// leading drive letter, and wildcards in a directory component.
DosPathParse ParseDosPath(std::string_view text);

// The components below a drive's root after walking `relative` from `base`: "." stays, ".."
// goes up one level and stops at the root, so no name can leave its drive.
std::vector<std::string> WalkComponents(std::vector<std::string> base,
                                        const std::vector<std::string>& relative);

// ASCII letters compared without regard to case, as DOS compares names.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);
std::string UpperAscii(std::string_view text);

}  // namespace platform::dos
