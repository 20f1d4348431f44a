// JSON values: bytes as code points on the way out and back.
#include "scenario/json_text.h"

#include <gtest/gtest.h>

namespace platform::scenario {
namespace {

// Each case goes both ways: the bytes are written as JSON, and that JSON is parsed again and must
// give back the same bytes. A change to only one direction therefore fails here.
TEST(HeadlessJson, WritesBytesAsCodePoints) {
    struct Case {
        std::string bytes;
        std::string json;
    };
    // The fourth case passes its length, 5, because a plain C string would stop at the zero byte
    // and lose the x.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\r\n\ttab", "\"line\\u000D\\u000A\\u0009tab\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"caf\xE9", "\"caf\xC3\xA9\""},                 // Windows-1252 e-acute as U+00E9
        {"\x80\x9F\x7F", "\"\\u0080\\u009F\\u007F\""},  // C1 controls and DEL escaped
        {"\xFF", "\"\xC3\xBF\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JsonValue(c.bytes).Write(), c.json);
        std::optional<JsonValue> back = ParseJson(c.json);
        // Stops the test here on a failed parse, since the next line dereferences the result.
        ASSERT_TRUE(back);
        EXPECT_EQ(back->AsString(), c.bytes);
    }
}

TEST(HeadlessJson, WritesAndReadsObjectsInOrder) {
    JsonValue value(JsonValue::Object{{"event", "dump"},
                                      {"n", -12},
                                      {"ok", true},
                                      {"owner", nullptr},
                                      {"list", JsonValue::Array{1, "two", JsonValue::Object{}}}});
    std::string text = value.Write();
    EXPECT_EQ(text,
              "{\"event\":\"dump\",\"n\":-12,\"ok\":true,\"owner\":null,\"list\":[1,\"two\",{}]}");
    // White space around the value is accepted; the compact text written above has none.
    std::optional<JsonValue> back = ParseJson(" " + text + "\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, value);
    EXPECT_EQ(back->StringOf("event"), "dump");
    EXPECT_EQ(back->NumberOf("n"), -12);
    EXPECT_TRUE(back->Find("owner")->IsNull());
    // A missing key gives a null pointer, while a key holding null gives a value, so callers can
    // tell the two apart.
    EXPECT_EQ(back->Find("missing"), nullptr);
}

TEST(HeadlessJson, RefusesWhatATranscriptNeverHolds) {
    const char* bad[] = {
        "",      "{",   "[1,]",  "{\"a\" 1}", "\"\\u0100\"", "\"\xE2\x82\xAC\"", "1.5",
        "\"abc", "tru", "[1] 2", "\"a\nb\"",  "{\"a\":}",    "\"\\x41\"",        "\"\xC1\x81\"",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ParseJson(text, &error));
        EXPECT_FALSE(error.empty());
    }
    // The brackets balance, so this text is well formed and is refused only for its depth of 200.
    std::string deep(200, '[');
    EXPECT_FALSE(ParseJson(deep + std::string(200, ']')));
}

}  // namespace
}  // namespace platform::scenario
