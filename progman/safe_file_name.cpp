/*
 * Makes one Windows file name component out of any group or item name. The steps depend on their
 * order: characters are replaced, the ends trimmed, device names prefixed, and only then is the
 * length cut.
 */
#include "safe_file_name.h"

#include <cctype>
#include <cstring>

namespace progman {
namespace {

bool IsReservedCharacter(unsigned char c) {
    // The range test also catches a zero byte, which strchr would otherwise find as the list's
    // terminator.
    return c < 0x20 || std::strchr("<>:\"/\\|?*", c) != nullptr;
}

void TrimEnd(std::string* name) {
    while (!name->empty() && (name->back() == '.' || name->back() == ' ')) {
        name->pop_back();
    }
}

// The names of devices, which every directory holds, also with an extension ("NUL.txt").
// "\xB9\xB2\xB3" are the superscript digits one, two and three of Windows-1252.
bool IsDeviceName(const std::string& name) {
    // Only the part before the first period decides: "nul.tar.gz" has the stem "nul" and becomes
    // "_nul.tar.gz".
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    for (char& c : stem) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (stem == device) {
            return true;
        }
    }
    return stem.size() == 4 && stem[3] != '\0' &&
           (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           std::strchr("0123456789\xB9\xB2\xB3", stem[3]) != nullptr;
}

}  // namespace

std::string SafeFileName(const std::string& name) {
    std::string safe;
    for (char c : name) {
        safe += IsReservedCharacter(static_cast<unsigned char>(c)) ? '_' : c;
    }
    // A name of blanks alone is erased whole and ends up as "_".
    safe.erase(0, safe.find_first_not_of(' ') == std::string::npos ? safe.size()
                                                                   : safe.find_first_not_of(' '));
    TrimEnd(&safe);
    if (IsDeviceName(safe)) {
        safe.insert(0, "_");
    }
    if (safe.size() > kMaxSafeNameLength) {
        safe.resize(kMaxSafeNameLength);
        // The cut can leave a blank or period at the new end, so it is trimmed again.
        TrimEnd(&safe);
    }
    return safe.empty() ? "_" : safe;
}

}  // namespace progman
