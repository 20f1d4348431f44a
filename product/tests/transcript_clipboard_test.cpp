// Reading a scripted run's clipboard back as terminal text.
#include "transcript_clipboard.h"

#include <gtest/gtest.h>

namespace {

using product::LastClipboardData;
using product::UnixLineEnds;
using product::Windows1252ToUtf8;

// One transcript and what the scan must report for it. The problem is only the beginning of the
// expected message, and an empty one means that no message may be there at all.
struct FindCase {
    const char* name;
    std::string transcript;
    std::optional<std::string> data;
    std::string problem;
};

// Data and problem are checked separately because one run can have both: in the broken-line case
// the first line is reported although the second still gives "x".
TEST(ProductTranscript, FindsTheLastClipboardEvent) {
    const FindCase cases[] = {
        {"one event among others",
         "{\"event\":\"show\",\"window\":\"200\",\"id\":119,\"visible\":false}\n"
         "{\"event\":\"clipboard\",\"format\":\"CF_TEXT\",\"data\":\"A\\u0009B\\r\\n\","
         "\"size\":6}\n"
         "{\"event\":\"exit\",\"code\":0}\n",
         "A\tB\r\n", ""},
        {"the last of two wins",
         "{\"event\":\"clipboard\",\"data\":\"first\"}\n"
         "{\"event\":\"clipboard\",\"data\":\"second\"}\n",
         "second", ""},
        {"bytes above 0x7F come back as bytes",
         "{\"event\":\"clipboard\",\"data\":\"caf\xC3\xA9 \\u0080\"}\n", "caf\xE9 \x80", ""},
        {"no clipboard event", "{\"event\":\"exit\",\"code\":0}\n", std::nullopt,
         "nothing was placed on the clipboard"},
        {"a scenario error is named",
         "{\"event\":\"error\",\"message\":\"missing answer for message box\"}\n", std::nullopt,
         "the scenario stopped: missing answer for message box"},
        {"a broken line is named and skipped",
         "not json\n{\"event\":\"clipboard\",\"data\":\"x\"}\n", "x",
         "line 1 is no transcript event"},
        {"empty transcript", "", std::nullopt, "nothing was placed on the clipboard"},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const product::ClipboardFind found = LastClipboardData(c.transcript);
        EXPECT_EQ(found.data, c.data);
        // The parser's own words may follow the expected text after a colon, so only the prefix is
        // compared; a failure prints the whole message.
        EXPECT_EQ(found.problem.substr(0, c.problem.size()), c.problem) << found.problem;
        // An empty prefix matches any message, so these cases need the exact comparison as well.
        if (c.problem.empty()) {
            EXPECT_EQ(found.problem, "");
        }
    }
}

TEST(ProductTranscript, DecodesWindows1252) {
    const struct {
        // Strings rather than char pointers, so that the case with a zero byte keeps all three of
        // its bytes.
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"Orders\tAddOns", "Orders\tAddOns"},
        {"caf\xE9", "caf\xC3\xA9"},                  // é
        {"\x80", "\xE2\x82\xAC"},                    // €
        {"\x93q\x94", "\xE2\x80\x9Cq\xE2\x80\x9D"},  // “q”
        {"\x9F\xFF", "\xC5\xB8\xC3\xBF"},            // Ÿ ÿ
        {"\x81", "\xEF\xBF\xBD"},                    // unassigned
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Windows1252ToUtf8(c.bytes), c.utf8);
    }
}

TEST(ProductTranscript, TurnsCrLfIntoLf) {
    // Each pair loses only its CR, so the blank line at the end survives.
    EXPECT_EQ(UnixLineEnds("a\r\nb\r\n\r\n"), "a\nb\n\n");
    // The last CR has no character after it, which also tries the bound of the look-ahead.
    EXPECT_EQ(UnixLineEnds("a\rb\n\r"), "a\rb\n\r");  // lone CRs stay
}

}  // namespace
