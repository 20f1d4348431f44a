/*
 * Checks how a series definition turns into CategoryCount, CaptionTable and captionTooLong, and
 * when the user gets a message box. Tests write ser<NNN>.ini into a scratch directory, select the
 * series and load it, while the recording backend keeps the boxes for inspection. The three
 * results are globals, so a repeated load within one test also shows whether anything of the
 * previous one remains.
 */
#include "store/series_definition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/win.h"
#include "store/report_request.h"
#include "testing/recording_backend.h"
#include "testing/scratch_directory.h"
#include "testing/statistics_files.h"

namespace {

// Copies just the slots below CategoryCount, so comparing the result checks the count too, but
// text left in later slots goes unseen.
std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (int i = 0; i < CategoryCount; ++i) {
        captions.emplace_back(CaptionTable[i]);
    }
    return captions;
}

class StoreSeriesDefinition : public ::testing::Test {
  protected:
    ScratchDirectory directory;
    RecordingBackend backend;
};

TEST_F(StoreSeriesDefinition, DefaultSeriesHasItsSevenCaptionsWhetherOrNotAFileExists) {
    for (bool fileExists : {false, true}) {
        SCOPED_TRACE(fileExists ? "ser000.ini exists" : "no ser000.ini");
        if (fileExists) {
            // Three captions, one of them too long: reading this file would change both the count
            // and captionTooLong, so the checks below show that series 0 ignores it.
            WriteSeriesDefinition(0, "Own Series", {"One", "Two", "A caption too long"});
        }
        SelectSeries(0);
        ASSERT_TRUE(LoadSeriesDefinition(nullptr));
        EXPECT_EQ(CategoryCount, 7);
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Choose", "your", "own", "text", "for",
                                                        "these", "buttons"}));
        EXPECT_EQ(captionTooLong, 0);
    }
    EXPECT_TRUE(backend.messageBoxes.empty());
}

TEST_F(StoreSeriesDefinition, SampleSeriesFileGivesItsFiveCaptions) {
    // The count's two bytes are appended as single characters, since a NUL inside a literal would
    // end the string there. The size is 25 for the name line, 2 for the count, 38 for five
    // captions and 7 for the empty lines, 72 in all.
    std::string sample = std::string("Sample Statistics Series\n") + '\x05' + '\x00' +
                         "Orders\nAddOns\nReturns\nTechSup\nInquiry\n" + std::string(7, '\n');
    ASSERT_EQ(sample.size(), 72u);
    WriteWholeFile("ser900.ini", sample);
    SelectSeries(900);
    ASSERT_TRUE(LoadSeriesDefinition(nullptr));
    EXPECT_EQ(CategoryCount, 5);
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"Orders", "AddOns", "Returns", "TechSup", "Inquiry"}));
    EXPECT_EQ(captionTooLong, 0);
}

struct DefinitionCase {
    const char* what;
    std::string fileBytes;
    int count;
    std::vector<std::string> captions;
    int tooLong;
};

// The count is given apart from the lines so that a case can store one that disagrees with them.
std::string Definition(std::int16_t count, const std::vector<std::string>& lines) {
    return SeriesDefinitionBytes("Front Desk", count, lines);
}

TEST_F(StoreSeriesDefinition, ReadsCaptionLinesAsStored) {
    // In the 20-character case the read stops after 17 characters, the 17th is overwritten as if
    // it were the line feed, and "RST" is left as the next caption. In the 39-character name case
    // the limit leaves the line feed unread, so the count's bytes are 0x0A and 0x02: 0x020A is
    // 522, capped at 12.
    const DefinitionCase cases[] = {
        {"seven characters fit", Definition(2, {"Calls", "Walk-in"}), 2, {"Calls", "Walk-in"}, 0},
        {"eight characters are too long",
         Definition(2, {"Calls", "Walk-ins"}),
         2,
         {"Calls", "Walk-ins"},
         1},
        {"blanks count as stored", Definition(1, {"  Calls "}), 1, {"  Calls "}, 1},
        {"an empty line is an empty caption", Definition(3, {"A", "", "C"}), 3, {"A", "", "C"}, 0},
        {"a 16-character caption is whole",
         Definition(1, {"ABCDEFGHIJKLMNOP"}),
         1,
         {"ABCDEFGHIJKLMNOP"},
         1},
        {"a 20-character line loses its 17th letter and feeds the next caption",
         Definition(3, {"ABCDEFGHIJKLMNOPQRST", "Next"}),
         3,
         {"ABCDEFGHIJKLMNOP", "RST", "Next"},
         1},
        {"only CategoryCount lines are read",
         Definition(2, {"A", "B", "Unused caption"}),
         2,
         {"A", "B"},
         0},
        {"a stored count of 0 reads no caption", Definition(0, {"A", "B"}), 0, {}, 0},
        {"a negative stored count reads no caption", Definition(-3, {"A", "B"}), 0, {}, 0},
        {"a count above twelve is capped at the twelve slots",
         Definition(
             300, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13 never read"}),
         12,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
         0},
        {"a file that ends early gives empty captions",
         Definition(4, {"A", "Banquets"}),
         4,
         {"A", "Banquets", "", ""},
         1},
        {"a file that ends after the name has no categories", "Front Desk\n", 0, {}, 0},
        {"a name of 39 characters leaves its line feed to be read as the count",
         std::string(39, 'N') + "\n" + '\x02' + "Calls\n",
         12,
         {"Calls", "", "", "", "", "", "", "", "", "", "", ""},
         0},
    };
    for (const DefinitionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file and loads it again, so captions or a captionTooLong
        // of 1 left from the case before would fail the next one.
        WriteWholeFile("ser007.ini", c.fileBytes);
        SelectSeries(7);
        ASSERT_TRUE(LoadSeriesDefinition(nullptr));
        EXPECT_EQ(CategoryCount, c.count);
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(captionTooLong, c.tooLong);
    }
    EXPECT_TRUE(backend.messageBoxes.empty());
}

TEST_F(StoreSeriesDefinition, FindsTheFileWhateverTheCaseOfItsName) {
    WriteWholeFile("SER042.INI", Definition(1, {"Mail"}));
    SelectSeries(42);
    ASSERT_TRUE(LoadSeriesDefinition(nullptr));
    EXPECT_EQ(Captions(), std::vector<std::string>{"Mail"});
}

TEST_F(StoreSeriesDefinition, UnreadableDefinitionRefusesTheRunAndKeepsNoOldCaptions) {
    // "Walk-ins" has eight characters and sets captionTooLong, which gives the later check for 0
    // something to prove.
    WriteSeriesDefinition(7, "Front Desk", {"Calls", "Walk-ins"});
    SelectSeries(7);
    ASSERT_TRUE(LoadSeriesDefinition(nullptr));
    ASSERT_EQ(CategoryCount, 2);

    // No ser008.ini is written, so this load fails at the open.
    SelectSeries(8);
    EXPECT_FALSE(LoadSeriesDefinition(nullptr));
    EXPECT_EQ(CategoryCount, 0);
    EXPECT_EQ(captionTooLong, 0);
    // Walks all the slots directly, because Captions() is empty whenever CategoryCount is 0.
    for (const auto& slot : CaptionTable) {
        EXPECT_STREQ(slot, "");
    }
    ASSERT_EQ(backend.messageBoxes.size(), 1u);
    const platform::MessageBoxInfo& box = backend.messageBoxes[0];
    EXPECT_EQ(box.text,
              "Can't create report.  The definition file of the selected Statistics Series, "
              "ser008.ini, cannot be opened.\r\n\nAre you sure you selected the right Statistics "
              "Series?");
    EXPECT_EQ(box.caption, "Tallimo  -  Create Report");
    EXPECT_EQ(box.type, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// Each read of the file failing in turn (the name line, the count, a caption): the run is
// refused as for a file that cannot be opened, with no caption of a half-read file kept.
TEST_F(StoreSeriesDefinition, DefinitionThatFailsToReadRefusesTheRun) {
    WriteSeriesDefinition(7, "Front Desk", {"Calls", "Walk-ins"});
    SelectSeries(7);
    // LoadSeriesDefinition looks at FileError once, after the caption loop, so a failed name line
    // is noticed only there too. By the third read CategoryCount is already 2, and the 0 expected
    // below shows that it was cleared again.
    for (int nth = 1; nth <= 3; ++nth) {
        SCOPED_TRACE("read " + std::to_string(nth));
        // Emptied each round so that the size check below counts this round's box alone.
        backend.messageBoxes.clear();
        platform::InjectFault("dos-read", nth);
        EXPECT_FALSE(LoadSeriesDefinition(nullptr));
        platform::ClearFaults();
        EXPECT_EQ(CategoryCount, 0);
        EXPECT_STREQ(CaptionTable[0], "");
        ASSERT_EQ(backend.messageBoxes.size(), 1u);
        // rfind with position 0 can match only at the start, so this compares the opening words
        // and leaves out the file name.
        EXPECT_EQ(
            backend.messageBoxes[0].text.rfind("Can't create report.  The definition file", 0), 0u);
    }
}

}  // namespace
