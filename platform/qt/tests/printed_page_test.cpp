// A printed page keeps every character the program drew: tabs set at the report's columns,
// over-wide lines continued below, extra lines on further sheets.
#include "printed_page.h"

#include <gtest/gtest.h>

namespace platform::qt {
namespace {

using Sheets = std::vector<std::vector<std::string>>;

// Pieces with the same y belong to one line. The column is where the piece starts, counted in
// characters from 0.
struct Drawn {
    int y, column;
    std::string text;
};

// The expected value is a list of sheets, each a list of lines, so it checks the page breaks as
// well as the text.
struct Case {
    const char* name;
    int columns, rows;
    std::vector<Drawn> drawn;
    Sheets expected;
};

// Take the over-wide Orders line on 40 columns. The tabs put 1, 2 and 3 at columns 16, 24 and 32;
// 4 would start at 40, past the edge, so it continues on the next line at 16, under the 1. After 6
// at column 32 the same happens to 7.
TEST(QtPrintedPage, LinesAreLaidOutSoNothingIsLost) {
    const Case cases[] = {
        {"tabs go to every eighth column",
         40,
         10,
         {{50, 0, "Orders\t3\t12\t7"}, {100, 0, "\t\tMon\tTue"}},
         {{"Orders  3       12      7", "                Mon     Tue"}}},
        {"chunks of one line are joined, in column order",
         40,
         10,
         {{50, 5, "\t1"}, {50, 0, "Total"}},
         {{"Total   1"}}},
        {"a piece further right is reached with blanks", 40, 10, {{50, 4, "x"}}, {{"    x"}}},
        {"an over-wide line goes on, indented, cut before a field",
         40,
         10,
         {{50, 0, "Orders\t\t1\t2\t3\t4\t5\t6\t7"}},
         {{"Orders          1       2       3", "                4       5       6",
           "                7"}}},
        {"a comma-separated line is cut after a comma",
         16,
         10,
         {{50, 0, "111,222,333,4444,55"}},
         {{"111,222,333,", "4444,55"}}},
        {"the blank tail of an over-wide heading line prints no empty lines",
         40,
         10,
         {{50, 0, "                  Total\t  2026:" + std::string(30, '\t')}},
         {{"                  Total", "                2026:"}}},
        {"a gap wider than the paper prints no empty line",
         40,
         10,
         {{50, 0, "Orders" + std::string(10, '\t') + "7\t8"}},
         {{"Orders", "                                7", "                8"}}},
        {"an empty line of the report is still printed",
         40,
         10,
         {{50, 0, "one"}, {100, 0, ""}, {150, 0, "   "}, {200, 0, "two"}},
         {{"one", "", "   ", "two"}}},
        {"a field wider than the paper is cut at the edge",
         8,
         10,
         {{50, 0, "1234567890abc"}},
         {{"12345678", "90abc"}}},
        {"lines past the last row go on a new sheet",
         40,
         2,
         {{50, 0, "one"}, {100, 0, "two"}, {150, 0, ""}, {200, 0, "four"}},
         {{"one", "two"}, {"", "four"}}},
        {"nothing drawn, no sheet", 40, 10, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedPage page(c.columns, c.rows);
        for (const Drawn& d : c.drawn) {
            // Added in the order given, which need not be column order: "\t1" at column 5 comes
            // before "Total" at 0. Its tab still counts from column 5 and reaches 8, giving "Total
            // 1".
            page.Add(d.y, d.column, d.text);
        }
        EXPECT_EQ(page.Sheets(), c.expected);
    }
}

// Zero or negative dimensions act as one column and one row, so "ab" is split into two lines and
// each line gets its own sheet.
TEST(QtPrintedPage, RowsAndColumnsOfNoneStillPrintEveryLine) {
    PrintedPage page(0, -3);
    page.Add(50, 0, "ab");
    page.Add(100, 0, "c");
    EXPECT_EQ(page.Sheets(), (Sheets{{"a"}, {"b"}, {"c"}}));
}

}  // namespace
}  // namespace platform::qt
