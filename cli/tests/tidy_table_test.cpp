/*
 * Pins down the exact text of the tidy export: how fields are quoted, whole CSV and JSON documents
 * for a two-day table, and captions converted between Windows-1252 and UTF-8. Whole strings are
 * compared, so a changed line end, key order or space fails here. Each test builds its own input
 * and shares nothing with the others.
 */
#include "tidy_table.h"

#include <gtest/gtest.h>

#include "windows1252.h"

namespace {

TEST(TidyTable, QuotesFieldsAsRfc4180Says) {
    struct Case {
        const char* field;
        const char* written;
    } cases[] = {
        {"Calls", "Calls"},
        {"Caf\xc3\xa9, bar", "\"Caf\xc3\xa9, bar\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(CsvField(c.field), c.written);
    }
}

TEST(TidyTable, OneRowPerDayAndCategoryWithMissingDaysMarked) {
    std::vector<DayFigures> days(2);
    days[0].day = {1994, 3, 31};
    days[0].counts[0] = 7;
    days[0].counts[2] = 12;
    days[1].day = {1994, 4, 1};
    days[1].missing = true;
    TidyTable table;
    table.series = "7+8";
    // Indexes into counts, in output order: counts[2] is written first, as category 3, then
    // counts[0] as category 1. names follows this same order.
    table.categories = {2, 0};
    table.names = {"Walk \"ins\"", "Calls"};

    EXPECT_EQ(TidyCsv(table, days),
              "date,series,category,name,count\r\n"
              "1994-03-31,7+8,3,\"Walk \"\"ins\"\"\",12\r\n"
              "1994-03-31,7+8,1,Calls,7\r\n"
              "1994-04-01,7+8,3,\"Walk \"\"ins\"\"\",\r\n"
              "1994-04-01,7+8,1,Calls,\r\n");
    EXPECT_EQ(TidyJson(table, days),
              "[\n"
              "{\"date\":\"1994-03-31\",\"series\":\"7+8\",\"category\":3,\"name\":\"Walk "
              "\\\"ins\\\"\",\"count\":12},\n"
              "{\"date\":\"1994-03-31\",\"series\":\"7+8\",\"category\":1,\"name\":\"Calls\","
              "\"count\":7},\n"
              "{\"date\":\"1994-04-01\",\"series\":\"7+8\",\"category\":3,\"name\":\"Walk "
              "\\\"ins\\\"\",\"count\":null},\n"
              "{\"date\":\"1994-04-01\",\"series\":\"7+8\",\"category\":1,\"name\":\"Calls\","
              "\"count\":null}\n"
              "]\n");
    // With the flag set, the missing day's untouched count is printed, and it must read 0.
    table.missingAsZero = true;
    EXPECT_NE(TidyCsv(table, days).find("1994-04-01,7+8,1,Calls,0\r\n"), std::string::npos);
}

TEST(TidyTable, CaptionsBecomeUtf8AndBack) {
    // Bytes 80 and 96 are the euro sign and the en dash, where Windows-1252 differs from Latin-1.
    EXPECT_EQ(Windows1252ToUtf8("Caf\xe9 \x80 \x96"), "Caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x93");
    EXPECT_EQ(Utf8ToWindows1252("Caf\xc3\xa9 \xe2\x82\xac"), std::string("Caf\xe9 \x80"));
    EXPECT_EQ(Utf8ToWindows1252("\xe2\x98\x83"), std::nullopt);  // a snowman has no byte
    // A lead byte without its continuation byte is refused.
    EXPECT_EQ(Utf8ToWindows1252("\xc3"), std::nullopt);
    EXPECT_EQ(JsonString("a\tb\x01"), "\"a\\u0009b\\u0001\"");
}

}  // namespace
