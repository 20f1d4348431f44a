/*
 * Checks how SafeFileName turns item and group names into file names, in two ways. A table and a
 * length test fix exact results, and a sweep over all byte values passes its results to
 * ExpectWindowsTakes, which tests the rules without knowing the expected name.
 */
#include "safe_file_name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

namespace progman {
namespace {

// A forbidden character becomes one underscore each, so ">:" gives "__", while blanks in front and
// periods or blanks at the end are dropped. A name with nothing left becomes "_".
TEST(SafeFileName, NamesBecomeFileNamesWindowsTakes) {
    const struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"Tallimo", "Tallimo"},
        {"Tallimo Report", "Tallimo Report"},
        {"Caf\xE9 Stats", "Caf\xE9 Stats"},  // Windows-1252 letters stay
        {"A/B\\C", "A_B_C"},                 // no path separators
        {"..\\..\\Startup", ".._.._Startup"},
        {"What? <Now>: \"x\" | y*", "What_ _Now__ _x_ _ y_"},
        {"Tab\there", "Tab_here"},
        {"Dots...", "Dots"},  // trailing periods and blanks go
        {"Blank . ", "Blank"},
        {"   Indented", "Indented"},
        {"...", "_"},
        {"", "_"},
        {"CON", "_CON"},  // device names
        {"nul.txt", "_nul.txt"},
        {"Com1", "_Com1"},
        {"LPT9.doc", "_LPT9.doc"},
        {"COM\xB9", "_COM\xB9"},
        {"AUX .x", "_AUX .x"},
        {"CONSOLE", "CONSOLE"},  // only the names themselves
        {"COM10", "COM10"},
        {"My CON", "My CON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SafeFileName(c.name), c.file);
    }
}

TEST(SafeFileName, ALongNameIsCutAndStillEndsWell) {
    // Cut at the limit, this name would end in its period. The expected length is one less, so the
    // end must be trimmed after the cut, not only before it.
    const std::string name = std::string(kMaxSafeNameLength - 1, 'x') + ". and more";
    const std::string file = SafeFileName(name);
    EXPECT_EQ(file, std::string(kMaxSafeNameLength - 1, 'x'));
    EXPECT_EQ(SafeFileName(std::string(200, 'y')).size(), kMaxSafeNameLength);
}

// What Windows takes as a name, checked apart from how the name was cleaned.
void ExpectWindowsTakes(const std::string& file) {
    // An assertion, since front() and back() below need a character.
    ASSERT_FALSE(file.empty());
    EXPECT_LE(file.size(), kMaxSafeNameLength);
    for (char c : file) {
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 ||
                     std::strchr("<>:\"/\\|?*", c) != nullptr)
            << static_cast<int>(static_cast<unsigned char>(c));
    }
    EXPECT_NE(file.back(), '.');
    EXPECT_NE(file.back(), ' ');
    EXPECT_NE(file.front(), ' ');
    // A device name counts whatever follows its first period, and blanks before that period are
    // ignored: "AUX .x" has the stem "AUX". Without a period, find gives npos and the stem is the
    // whole name.
    std::string stem = file.substr(0, file.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    for (char& c : stem) {
        // The cast keeps bytes from 0x80 up from reaching toupper as negative values.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "COM1", "LPT1", "COM\xB9"}) {
        EXPECT_NE(stem, device);
    }
}

TEST(SafeFileName, EveryByteAnywhereGivesANameWindowsTakes) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string c(1, static_cast<char>(byte));
        // The byte stands alone, at each end, inside, after device names and past the length
        // limit. With '.', for example, "COM1" + c + "txt" is "COM1.txt", which must not come out
        // unchanged.
        for (const std::string& name :
             {c, c + "name", "name" + c, "na" + c + "me", "CON" + c, "COM1" + c + "txt", c + c + c,
              std::string(kMaxSafeNameLength, 'x') + c + "."}) {
            SCOPED_TRACE(byte);
            ExpectWindowsTakes(SafeFileName(name));
        }
    }
}

}  // namespace
}  // namespace progman
