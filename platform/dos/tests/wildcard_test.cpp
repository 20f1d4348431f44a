#include "wildcard.h"

#include <gtest/gtest.h>

#include "platform/dos.h"

namespace platform::dos {
namespace {

struct Case {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(DosWildcard, NamePartAndExtensionMatchApart) {
    const Case cases[] = {
        // The names the programs look for.
        {"ser???.ini", "SER005.INI", true},
        {"ser???.ini", "ser900.ini", true},
        {"ser???.ini", "ser5.ini", true},  // '?' matches none at the end of its part
        {"ser???.ini", "ser.ini", true},
        {"ser???.ini", "ser9000.ini", false},
        {"ser???.ini", "ser005.inf", false},
        {"ser???.ini", "ser005.ini.bak", false},
        {"ser???.ini", "ser005", false},
        {"s900????.dat", "S9009403.DAT", true},
        {"s900????.dat", "s9009403.dat", true},
        {"s900????.dat", "s90094031.dat", false},
        {"s900????.dat", "s9019403.dat", false},
        {"rep007*.tmp", "REP007OLD.TMP", true},
        {"rep007*.tmp", "rep007.tmp", true},
        {"rep007*.tmp", "rep007m.tmp", true},
        {"rep007*.tmp", "rep008.tmp", false},
        {"rep007*.tmp", "rep007.tmp.txt", false},
        // '?' takes a character while there is one: it cannot match none in the middle.
        {"a?c", "ac", false},
        {"a?c", "abc", true},
        {"a??", "a", true},
        {"?", "", true},
        // Long names: more than 8.3, blanks, several periods.
        {"march*.txt", "march report 1996.txt", true},
        {"*report*.txt", "My Big Report.TXT", true},
        {"*.tmp", "archive.2024.tmp", true},
        {"archive.*", "archive.2024.tmp", false},  // the name part is "archive.2024"
        {"archive.2024.*", "archive.2024.tmp", true},
        {"????????.???", "longername.txt", false},
        // "*.*" is everything; a pattern without a period wants no extension; "*" alone is all.
        {"*.*", "README", true},
        {"*.*", "a.b", true},
        {"*.*", ".profile", true},
        {"*", "anything.at.all", true},
        {"README", "readme", true},
        {"README", "readme.txt", false},
        {"*.", "readme", true},
        {"*.", "readme.txt", false},
        // '*' in the middle is a real wildcard, with backtracking.
        {"a*b*c.x", "aXbYbZc.x", true},
        {"a*b*c.x", "aXbYbZ.x", false},
        {"*a", "banana", true},
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " vs " + c.name);
        EXPECT_EQ(MatchDosPattern(c.pattern, c.name), c.matches);
        EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches);
    }
}

TEST(DosWildcard, NullIsNoMatch) {
    EXPECT_FALSE(MatchesDosPattern(nullptr, "a"));
    EXPECT_FALSE(MatchesDosPattern("*", nullptr));
}

TEST(DosWildcard, ManyStarsStayQuick) {
    // The single back-up point keeps this linear per star, not exponential.
    const std::string pattern = std::string(200, '*') + "b";
    const std::string name(5000, 'a');
    EXPECT_FALSE(MatchDosPattern(pattern, name));
    EXPECT_TRUE(MatchDosPattern(pattern, name + "b"));
}

}  // namespace
}  // namespace platform::dos
