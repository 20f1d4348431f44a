// Text as the platform compares and converts it: Windows-1252 bytes without regard to case, and
// to and from Unicode.
#include "platform/text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PlatformText, ComparingFoldsAsciiAndWindows1252Letters) {
    struct Case {
        const char* a;
        const char* b;
        int sign;  // of CompareNoCase
    };
    const Case cases[] = {
        {"Calls", "CALLS", 0}, {"caf\xe9", "CAF\xc9", 0},  // é, É
        {"\x8a", "\x9a", 0},                               // Š, š
        {"\x9f", "\xff", 0},                               // Ÿ, ÿ
        {"\xd7", "\xf7", -1},                              // × and ÷ are no letters
        {"abc", "abd", -1},    {"abc", "ab", 1},          {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        int got = CompareNoCase(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign);
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0);
    }
    EXPECT_TRUE(StartsWithNoCase("Front Desk", "fRONT"));
    EXPECT_FALSE(StartsWithNoCase("Fr", "Front"));
}

TEST(PlatformText, Windows1252AndUnicode) {
    struct Case {
        unsigned char byte;
        char32_t same, replaced;  // with each rule for undefined bytes
    };
    const Case cases[] = {
        {'A', U'A', U'A'},
        {0xE9, U'\u00E9', U'\u00E9'},
        {0x80, U'\u20AC', U'\u20AC'},
        {0x96, U'\u2013', U'\u2013'},
        {0x9F, U'\u0178', U'\u0178'},
        {0x81, 0x81, U'\uFFFD'},
        {0x9D, 0x9D, U'\uFFFD'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(Windows1252ToUnicode(c.byte), c.same);
        EXPECT_EQ(Windows1252ToUnicode(c.byte, Undefined::Replaced), c.replaced);
        EXPECT_EQ(UnicodeToWindows1252(c.same), c.byte);
    }
    EXPECT_EQ(UnicodeToWindows1252(U'\u0080'), std::nullopt);  // its byte stands for €
    EXPECT_EQ(UnicodeToWindows1252(U'\u4E2D'), std::nullopt);
    EXPECT_EQ(Windows1252ToUtf8("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(Windows1252ToUtf8("\x81", Undefined::Replaced), "\xef\xbf\xbd");
    EXPECT_EQ(Utf8ToWindows1252("caf\xc3\xa9 \xe2\x82\xac"), "caf\xe9 \x80");
    EXPECT_EQ(Utf8ToWindows1252("\xe4\xb8\xad"), std::nullopt);  // no such character
    EXPECT_EQ(Utf8ToWindows1252("\xc3"), std::nullopt);          // no UTF-8
}

TEST(PlatformText, XmlValuesEscapeTheFourMarkupCharactersAlone) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"Front Desk", "Front Desk"},
        {"A & B <x> \"q\"", "A &amp; B &lt;x&gt; &quot;q&quot;"},
        {"it's \xe9\t", "it's \xe9\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XmlEscaped(c.text), c.escaped);
    }
}

}  // namespace
}  // namespace platform
