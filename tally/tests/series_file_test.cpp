// The series definition file: written as the product writes it, read as the report program
// reads it.
#include "store/series_file.h"

#include "platform/backend.h"
#include "platform/dos.h"
#include "store_fixture.h"

using namespace platform;

namespace {

// Checks the series file functions in three ways: the exact bytes written, what reading returns
// for well-formed and odd files, and which file names count as series. Definition builds the
// input, the fixture's Write and Read reach the files directly, and WriteSeriesFile and
// ReadSeriesFile are compared with them. Number 0 is special throughout: it reads as a built-in
// series and is neither written nor listed.
class TallySeriesFile : public StoreFixture {};

// The count is the number of captions passed, empty ones included, so a gap between captions still
// takes up a category. Callers here pass at most twelve.
SeriesDefinition Definition(const std::string& name, std::vector<std::string> captions) {
    SeriesDefinition definition;
    definition.name = name;
    definition.categoryCount = static_cast<int>(captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        definition.captions[i] = captions[i];
    }
    return definition;
}

// The count is two bytes, low byte first, so five is 05 00. That zero byte would end a C string,
// so the length has to come from sizeof.
const char kSampleBytes[] =
    "Sample Statistics Series\n\x05\x00Orders\nAddOns\nReturns\nTechSup\nInquiry\n"
    "\n\n\n\n\n\n\n";

TEST_F(TallySeriesFile, NamesAndLines) {
    EXPECT_EQ(SeriesFileName(1), "ser001.ini");
    EXPECT_EQ(SeriesFileName(900), "ser900.ini");
    EXPECT_EQ(SeriesLine(7, "Front Desk"), "Series 007:  Front Desk");
}

TEST_F(TallySeriesFile, WritesTheNameTheCountAndTwelveCaptionLines) {
    const SeriesDefinition sample = Definition(
        "Sample Statistics Series", {"Orders", "AddOns", "Returns", "TechSup", "Inquiry"});
    // Leaves out the literal's own terminator: 25 bytes of name line, 2 of count, 38 of five
    // captions and 7 empty lines make 72.
    const std::string expected(kSampleBytes, sizeof kSampleBytes - 1);
    ASSERT_EQ(expected.size(), 72u);
    EXPECT_EQ(SeriesFileBytes(sample), expected);

    // Starts as true so that the call has to clear it for a file that was not there.
    bool existed = true;
    ASSERT_EQ(WriteSeriesFile(900, sample, true, &existed), DOS_OK);
    EXPECT_FALSE(existed);
    EXPECT_EQ(Read("ser900.ini"), expected);

    SeriesDefinition read;
    ASSERT_TRUE(ReadSeriesFile(900, &read));
    EXPECT_EQ(read.name, "Sample Statistics Series");
    EXPECT_EQ(read.categoryCount, 5);
    EXPECT_EQ(read.captions[4], "Inquiry");
    EXPECT_EQ(read.captions[5], "");
}

// 38 characters of name and 16 of each caption are the longest that reading keeps whole; one more
// would be cut, as the odd files below show.
TEST_F(TallySeriesFile, TheLongestNameAndCaptionsComeBackWhole) {
    const std::string name(38, 'N');
    std::vector<std::string> captions;
    for (int i = 0; i < 12; ++i) {
        captions.push_back(std::string(16, static_cast<char>('a' + i)));
    }
    captions[3] = "";  // an empty caption between others
    bool existed = false;
    ASSERT_EQ(WriteSeriesFile(12, Definition(name, captions), false, &existed), DOS_OK);
    SeriesDefinition read;
    ASSERT_TRUE(ReadSeriesFile(12, &read));
    EXPECT_EQ(read.name, name);
    EXPECT_EQ(read.categoryCount, 12);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(read.captions[i], captions[i]) << i;
    }
}

TEST_F(TallySeriesFile, TheDefaultSeriesHasNoFile) {
    Write("ser000.ini", std::string("Mine\n\x01\x00Only\n", 13));
    SeriesDefinition read;
    ASSERT_TRUE(ReadSeriesFile(0, &read));
    EXPECT_EQ(read.name, "Default Series");
    EXPECT_EQ(read.categoryCount, 7);
    const std::vector<std::string> expected = {"Choose", "your",  "own",    "text",
                                               "for",    "these", "buttons"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read.captions[i], expected[i]);
    }
    bool existed = false;
    // The definition itself is well formed, so only the numbers can be the reason for refusal: 0
    // and 1000 lie just outside 1 to 999.
    EXPECT_EQ(WriteSeriesFile(0, read, false, &existed), ERROR_INVALID_DATA);
    EXPECT_EQ(WriteSeriesFile(1000, read, false, &existed), ERROR_INVALID_DATA);
}

// Files that the product did not write are read line by line with the report program's limits,
// so that both programs show the same categories.
TEST_F(TallySeriesFile, ReadsOtherFilesAsTheReportProgramDoes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string name;
        int count;
        std::vector<std::string> captions;
    };
    const std::string longName(45, 'L');
    // In the first case 16 letters fill caption one, Q is dropped, and RST becomes caption two,
    // which pushes X to third. In the last, the name takes 38 of 45 letters and two further Ls are
    // read as the count, 0x4c4c.
    const Case cases[] = {
        {"a long caption runs on",
         std::string("S\n\x03\x00", 4) + "ABCDEFGHIJKLMNOPQRST\nX\n",
         "S",
         3,
         {"ABCDEFGHIJKLMNOP", "RST", "X"}},
        {"a negative count", std::string("S\n\xff\xff", 4) + "A\n", "S", 0, {}},
        {"a count above twelve", std::string("S\n\x0f\x00", 4) + "A\nB\n", "S", 12, {"A", "B"}},
        {"a file that ends in the count", std::string("S\n\x02", 3), "S", 2, {"", ""}},
        {"an empty file", "", "", 0, {}},
        {"a long name",
         longName + "\n" + std::string("\x01\x00", 2) + "A\n",
         std::string(38, 'L'),
         0x4c4c,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("ser005.ini", c.bytes);
        SeriesDefinition read;
        ASSERT_TRUE(ReadSeriesFile(5, &read));
        EXPECT_EQ(read.name, c.name);
        // Counts above twelve are cut to twelve, so 0x4c4c reads as 12; the bytes ff ff are -1 and
        // read as 0.
        EXPECT_EQ(read.categoryCount, std::min(c.count, 12));
        for (std::size_t i = 0; i < c.captions.size(); ++i) {
            EXPECT_EQ(read.captions[i], c.captions[i]) << i;
        }
    }
}

// With the third argument true an existing file is left alone, yet the result is still DOS_OK, so
// a caller must look at existed to learn that nothing was written. With false the file is
// replaced. The lookup ignores case, and the replaced file keeps its upper-case name.
TEST_F(TallySeriesFile, ANewSeriesNeverReplacesAnExistingOne) {
    Write("SER003.INI", "kept");
    bool existed = false;
    EXPECT_EQ(WriteSeriesFile(3, Definition("New", {"A"}), true, &existed), DOS_OK);
    EXPECT_TRUE(existed);
    EXPECT_EQ(Read("SER003.INI"), "kept");
    EXPECT_EQ(WriteSeriesFile(3, Definition("Edited", {"A"}), false, &existed), DOS_OK);
    EXPECT_TRUE(existed);
    EXPECT_EQ(Read("SER003.INI"), SeriesFileBytes(Definition("Edited", {"A"})));
    EXPECT_EQ(Names(), (std::vector<std::string>{"SER003.INI"}));
}

TEST_F(TallySeriesFile, ListsTheSeriesOfThreeDigitFiles) {
    for (const char* name : {"ser001.ini", "SER010.INI", "ser000.ini", "serabc.ini", "ser1.ini",
                             "ser0001.ini", "ser900.ini", "ser002.dat"}) {
        Write(name, "x\n");
    }
    // The result is in ascending order. Only names with exactly three digits and .ini count, in
    // either case, and 000 is left out; the contents play no part.
    EXPECT_EQ(ListSeriesFiles(), (std::vector<int>{1, 10, 900}));
}

// On failure the caller's definition stays as it was. The second half has the file in place, so
// there only the injected open error can make the read fail.
TEST_F(TallySeriesFile, AFileThatCannotBeOpenedIsNoSeries) {
    SeriesDefinition read = Definition("before", {"A"});
    EXPECT_FALSE(ReadSeriesFile(4, &read));
    EXPECT_EQ(read.name, "before");
    Write("ser004.ini", "x\n");
    InjectFault("dos-open", 1);
    EXPECT_FALSE(ReadSeriesFile(4, &read));
}

}  // namespace
