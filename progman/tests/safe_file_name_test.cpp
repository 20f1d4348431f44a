#include "safe_file_name.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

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
    const std::string name = std::string(kMaxSafeNameLength - 1, 'x') + ". and more";
    const std::string file = SafeFileName(name);
    EXPECT_EQ(file, std::string(kMaxSafeNameLength - 1, 'x'));
    EXPECT_EQ(SafeFileName(std::string(200, 'y')).size(), kMaxSafeNameLength);
}

}  // namespace
}  // namespace progman
