/*
 * Checks the text side of DOS paths: splitting into drive, root flag and components, resolving "."
 * and "..", and comparing names without case. ParseDosPath keeps the dots as ordinary components,
 * and WalkComponents later applies them to a base. The tests use no scratch drive.
 */
#include "dos_path.h"

#include <gtest/gtest.h>

#include "platform/dos.h"

namespace platform::dos {
namespace {

using Components = std::vector<std::string>;

// drive counts from 0 for A:, so C: is 2 and Z: is 25; -1 means the text names no drive.
struct Case {
    std::string text;
    int drive;
    bool absolute;
    Components components;
};

TEST(DosPathParse, DrivesRootsAndComponents) {
    // Drive and root are independent: "d:name.txt" has a drive but is relative, while "\ROOT.TXT"
    // is absolute without a drive. Components keep the case they were written in.
    const Case cases[] = {
        {"S9009403.DAT", -1, false, {"S9009403.DAT"}},
        {"C:\\TALLIMO\\X.INI", 2, true, {"TALLIMO", "X.INI"}},
        {"c:\\tallimo", 2, true, {"tallimo"}},
        {"d:name.txt", 3, false, {"name.txt"}},
        {"Z:", 25, false, {}},
        {"C:\\", 2, true, {}},
        {"\\ROOT.TXT", -1, true, {"ROOT.TXT"}},
        {"..\\A", -1, false, {"..", "A"}},
        {"sub\\.\\file.txt", -1, false, {"sub", ".", "file.txt"}},
        {"a\\\\b\\", -1, false, {"a", "b"}},  // doubled and trailing backslashes
        {"My Reports\\march report.txt", -1, false, {"My Reports", "march report.txt"}},
        {"", -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DosPathParse parse = ParseDosPath(c.text);
        ASSERT_EQ(parse.error, DOS_OK) << parse.reason;
        EXPECT_EQ(parse.path.drive, c.drive);
        EXPECT_EQ(parse.path.absolute, c.absolute);
        EXPECT_EQ(parse.path.components, c.components);
    }
}

TEST(DosPathParse, RefusesWhatCannotBeADosName) {
    // The strings with a NUL need their explicit length; without it the constructor would stop at
    // the NUL and leave "a", which is a valid name.
    const std::string refused[] = {
        std::string("a\0b.txt", 7),  // a NUL byte would cut the name short
        std::string("C:\\A\0\\..\\B", 10),
        "sub/file.txt",  // a '/' would be a Linux separator
        "C:\\A\\..//etc",
        "/etc/passwd",
        "C:\\A:B",  // a colon only after the drive letter
        "1:\\A",
        "::",
        "C:\\*\\file.txt",  // wildcards only in the last component
        "a?\\b",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        const DosPathParse parse = ParseDosPath(text);
        EXPECT_EQ(parse.error, ERROR_INVALID_NAME);
        EXPECT_FALSE(parse.reason.empty());
    }
}

TEST(DosPathParse, MarksWildcardsInTheLastComponent) {
    // A wildcard in the last component is marked, not refused, as it is in an earlier one.
    EXPECT_TRUE(ParseDosPath("sub\\rep007*.tmp").path.lastHasWildcards);
    EXPECT_TRUE(ParseDosPath("ser???.ini").path.lastHasWildcards);
    EXPECT_FALSE(ParseDosPath("sub\\rep007.tmp").path.lastHasWildcards);
}

TEST(DosPathWalk, DotDotStopsAtTheRoot) {
    struct Walk {
        Components base, relative, expected;
    };
    // In the second walk the first ".." removes "A", the next two find nothing left to remove and
    // are dropped, and "etc" lands directly below the root.
    const Walk walks[] = {
        {{"A", "B"}, {".."}, {"A"}},
        {{"A"}, {"..", "..", "..", "etc"}, {"etc"}},
        {{}, {"..", "..", "passwd"}, {"passwd"}},
        {{"A"}, {".", "B", ".", "C"}, {"A", "B", "C"}},
        {{"A", "B"}, {"..", "..", "X", "..", "Y"}, {"Y"}},
    };
    for (const Walk& w : walks) {
        EXPECT_EQ(WalkComponents(w.base, w.relative), w.expected);
    }
}

TEST(DosNameCase, Folding) {
    EXPECT_TRUE(SameNameIgnoringCase("S9009403.dat", "s9009403.DAT"));
    EXPECT_FALSE(SameNameIgnoringCase("ser005.ini", "ser005.inf"));
    // A name does not match one that it merely begins.
    EXPECT_FALSE(SameNameIgnoringCase("a", "ab"));
    // Only ASCII letters fold; other bytes compare as they are.
    EXPECT_FALSE(SameNameIgnoringCase("\xe9", "\xc9"));
    // Separators, the colon and spaces pass through unchanged.
    EXPECT_EQ(UpperAscii("c:\\tallimo\\My Dir"), "C:\\TALLIMO\\MY DIR");
}

}  // namespace
}  // namespace platform::dos
