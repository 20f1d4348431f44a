// Text as the platform compares and converts it: Windows-1252 bytes without regard to case, and
// to and from Unicode.
#include "platform/text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Case pairs in this code page do not lie at one fixed distance: é and É are 0x20 apart, š and Š
// 0x10, ÿ and Ÿ 0x60. The signs × and ÷ are 0x20 apart like letters, so simply flipping that bit
// would wrongly make them equal.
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
        // Reduces the result to -1, 0 or 1, because only its sign is promised, not its size.
        EXPECT_EQ((got > 0) - (got < 0), c.sign);
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0);
    }
    EXPECT_TRUE(StartsWithNoCase("Front Desk", "fRONT"));
    // A text shorter than the prefix is no match, even though all of it agrees.
    EXPECT_FALSE(StartsWithNoCase("Fr", "Front"));
}

TEST(PlatformText, Windows1252AndUnicode) {
    struct Case {
        unsigned char byte;
        char32_t same, replaced;  // with each rule for undefined bytes
    };
    // 0x81 and 0x9D have no character in Windows-1252. By default they become the code point of
    // the same number; with Undefined::Replaced they become U+FFFD.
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
        // Only the default rule can be reversed. U+FFFD would no longer tell which byte it came
        // from.
        EXPECT_EQ(UnicodeToWindows1252(c.same), c.byte);
    }
    EXPECT_EQ(UnicodeToWindows1252(U'\u0080'), std::nullopt);  // its byte stands for €
    EXPECT_EQ(UnicodeToWindows1252(U'\u4E2D'), std::nullopt);
    // The lengths change: é grows from one byte to two and € to three.
    EXPECT_EQ(Windows1252ToUtf8("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(Windows1252ToUtf8("\x81", Undefined::Replaced), "\xef\xbf\xbd");
    EXPECT_EQ(Utf8ToWindows1252("caf\xc3\xa9 \xe2\x82\xac"), "caf\xe9 \x80");
    EXPECT_EQ(Utf8ToWindows1252("\xe4\xb8\xad"), std::nullopt);  // no such character
    EXPECT_EQ(Utf8ToWindows1252("\xc3"), std::nullopt);          // no UTF-8
}

// Only the shortest form of a character is UTF-8: "\xC0\xAF" would be "/" in disguise.
TEST(PlatformText, DecodingAcceptsOnlyWellFormedUtf8) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;  // 0: malformed
        char32_t codePoint;
    };
    // The bad cases sit next to the limits. F4 8F BF BF is U+10FFFF, the last code point, and F4
    // 90 80 80 would be the one after it; ED A0 80 would be the surrogate U+D800. The overlong
    // forms spell "/" or "A" in more bytes than needed. "\xc3" and "A" are separate literals
    // because the compiler would read the A as another hex digit of the escape.
    const Case cases[] = {
        {"ASCII", "A", 1, U'A'},
        {"two bytes", "\xc3\xa9", 2, U'\u00E9'},
        {"three bytes", "\xe2\x82\xac", 3, U'\u20AC'},
        {"four bytes", "\xf0\x9f\x98\x80", 4, U'\U0001F600'},
        {"highest", "\xf4\x8f\xbf\xbf", 4, U'\U0010FFFF'},
        {"overlong slash", "\xc0\xaf", 0, 0},
        {"overlong A", "\xc1\x81", 0, 0},
        {"overlong three bytes", "\xe0\x80\xaf", 0, 0},
        {"overlong four bytes", "\xf0\x80\x80\xaf", 0, 0},
        {"surrogate", "\xed\xa0\x80", 0, 0},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 0, 0},
        {"stray continuation", "\x80", 0, 0},
        {"cut short", "\xe2\x82", 0, 0},
        {"no continuation",
         "\xc3"
         "A",
         0, 0},
        {"five-byte lead", "\xf8\x88\x80\x80\x80", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char32_t codePoint = 0;
        // The length is the number of bytes read from offset 0. No character takes 0 bytes, so 0
        // is free to mean malformed.
        EXPECT_EQ(DecodeUtf8(c.text, 0, &codePoint), c.length);
        if (c.length != 0) {
            EXPECT_EQ(codePoint, c.codePoint);
        } else {
            // One malformed sequence makes the whole conversion fail; no substitute character is
            // put in. Valid cases are left out here since some, such as U+1F600, have no
            // Windows-1252 byte.
            EXPECT_EQ(Utf8ToWindows1252(c.text), std::nullopt);
        }
    }
}

TEST(PlatformText, XmlValuesEscapeTheFourMarkupCharactersAlone) {
    // The ampersand of an inserted entity must not be escaped again, or "<" would come out as
    // "&amp;lt;". Apostrophes, tabs and bytes above 0x7F pass through, so the result stays in the
    // encoding of its input.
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
