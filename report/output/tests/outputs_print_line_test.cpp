/*
 * Checks how one chunk of a report line is turned into the text drawn on the printer. A table runs
 * BuildPrintLine over chunks in three formats and compares the text, its length and the line-start
 * flag, which the function reads to decide on widening and then sets for the next chunk. A second
 * test feeds 99-character chunks of the shapes that grow and checks that they stay within the
 * buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "output/print_line.h"

namespace {

struct Case {
    const char* name;
    ReportFormat format;
    // The flag before the call; endsLine is the value expected after it, true where the chunk
    // holds a line feed.
    bool atLineStart;
    std::string chunk;
    std::string drawn;
    bool endsLine;
};

// First fields of 9, 10 and 13 characters are padded to 16 columns in place of their tab, while
// those of 5, 8 and 14 keep it, so the cases lie on both sides of the widened range.
const Case Cases[] = {
    {"first field of 10 is padded by 6 blanks", ReportFormat::Captioned, true,
     "0123456789\t12\t34\r\n", "0123456789      12\t34", true},
    {"first field of 9 is padded to 16", ReportFormat::Captioned, true, "123456789\t5\r\n",
     "123456789       5", true},
    {"first field of 13 is padded to 16", ReportFormat::Captioned, true, "1234567890123\t5\r\n",
     "1234567890123   5", true},
    {"first field of 5 keeps its tab", ReportFormat::Captioned, true, "Total\t12\r\n", "Total\t12",
     true},
    {"first field of 8 keeps its tab", ReportFormat::Captioned, true, "12345678\t1\r\n",
     "12345678\t1", true},
    {"first field of 14 keeps its tab", ReportFormat::Captioned, true, "12345678901234\t1\r\n",
     "12345678901234\t1", true},
    {"two leading tabs become 16 blanks", ReportFormat::Captioned, true, "\t\tMon\tTue\r\n",
     "                Mon\tTue", true},
    {"a lone tab at the end of the file", ReportFormat::Captioned, true, "\t", "                ",
     false},
    {"no tab: the chunk is drawn as it is", ReportFormat::Captioned, true, "Statistics\r\n",
     "Statistics", true},
    {"a later chunk of a line is not widened", ReportFormat::Captioned, false, "0123456789\t12\r\n",
     "0123456789\t12", true},
    {"tab-separated keeps its tabs", ReportFormat::TabSeparated, true, "0123456789\t12\t3\r\n",
     "0123456789\t12\t3", true},
    {"comma-separated keeps the chunk", ReportFormat::CommaSeparated, true, "a,b,\t c\r\n",
     "a,b,\t c", true},
    {"a chunk without line feed continues the line", ReportFormat::CommaSeparated, true,
     std::string(99, 'x'), std::string(99, 'x'), false},
    {"an empty report line draws nothing", ReportFormat::Captioned, true, "\r\n", "", true},
    {"a line feed alone ends the line", ReportFormat::TabSeparated, false, "\n", "", true},
    {"a carriage return cut off from its line feed is not drawn", ReportFormat::TabSeparated, true,
     std::string(98, 'y') + "\r", std::string(98, 'y'), false},
};

TEST(OutputsPrintLine, ChunksBecomeTheLinesDrawn) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        platform::BOOL atLineStart = c.atLineStart ? platform::TRUE : platform::FALSE;
        char line[PRINT_BUFFER_SIZE];
        const int length = BuildPrintLine(c.chunk.c_str(), c.format, &atLineStart, line);
        EXPECT_EQ(std::string(line), c.drawn);
        // The length counts what is drawn, without the line end and the terminating zero.
        EXPECT_EQ(length, static_cast<int>(c.drawn.size()));
        EXPECT_EQ(atLineStart != platform::FALSE, c.endsLine);
    }
}

// The longest chunks of every captioned shape still fit the line buffer, the widened first field
// and all.
TEST(OutputsPrintLine, FullChunksFitTheLineBuffer) {
    // The sizes are 2 + 97, 9 + 1 + 89 and 13 + 1 + 85. With the first field widened to 16 the
    // lines grow to 113, 105 and 101 characters.
    const std::string chunks[] = {
        "\t\t" + std::string(97, 'a'),
        std::string(9, 'b') + "\t" + std::string(89, 'c'),
        std::string(13, 'd') + "\t" + std::string(85, 'e'),
    };
    for (const std::string& chunk : chunks) {
        ASSERT_EQ(chunk.size(), 99u);
        platform::BOOL atLineStart = platform::TRUE;
        char line[PRINT_BUFFER_SIZE];
        const int length =
            BuildPrintLine(chunk.c_str(), ReportFormat::Captioned, &atLineStart, line);
        // Strictly less, because the terminating zero needs a byte of the buffer too.
        EXPECT_LT(length, PRINT_BUFFER_SIZE);
        // Proves that the widening took place: otherwise a tab would stand at index 0, 9 or 13.
        EXPECT_EQ(std::string(line, 0, 16).find('\t'), std::string::npos);
    }
}

}  // namespace
