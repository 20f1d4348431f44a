// tallo.ini: the series in use at offset 4, the default series' word at offset 14, every other
// byte kept.
#include "store/settings_file.h"

#include "platform/backend.h"
#include "platform/dos.h"
#include "store_fixture.h"

using namespace platform;

namespace {

class TallySettingsFile : public StoreFixture {};

TEST_F(TallySettingsFile, ReadsTheTwoWords) {
    struct Case {
        const char* what;
        std::string bytes;
        int series, hidden;
    };
    // Word 2 (bytes 4 and 5) is the series and word 7 (bytes 14 and 15) the default's. So {1, 2,
    // 5} gives series 5 and, as the file ends before word 7, 0 for the other. Three bytes end
    // before either word, and both are 0. 0xFFFF must come back as -1, so the word is read as
    // signed 16 bits.
    const Case cases[] = {
        {"sixteen bytes", Words({7, 8, 900, 9, 9, 9, 9, 1}), 900, 1},
        {"a short file", Words({1, 2, 5}), 5, 0},
        {"a file shorter than the series word", std::string("\x01\x02\x03", 3), 0, 0},
        {"a negative series", Words({0, 0, 0xFFFF, 0, 0, 0, 0, 2}), -1, 2},
        {"more than sixteen bytes", Words({0, 0, 12, 0, 0, 0, 0, 0, 77}), 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("TALLO.INI", c.bytes);
        TalloSettings settings;
        ASSERT_EQ(ReadSettingsFile(&settings), DOS_OK);
        // Found means that the file is there, not that it is complete: the three-byte file counts
        // too.
        EXPECT_TRUE(settings.found);
        EXPECT_EQ(settings.currentSeries, c.series);
        EXPECT_EQ(settings.defaultHidden, c.hidden);
    }
}

TEST_F(TallySettingsFile, AMissingFileHasZeroWords) {
    TalloSettings settings;
    // A value other than zero beforehand shows that the read clears the field itself. A missing
    // file is no error; only `found` tells it from a file of zeros.
    settings.currentSeries = 5;
    ASSERT_EQ(ReadSettingsFile(&settings), DOS_OK);
    EXPECT_FALSE(settings.found);
    EXPECT_EQ(settings.currentSeries, 0);
    EXPECT_EQ(settings.defaultHidden, 0);
}

TEST_F(TallySettingsFile, WritesSixteenBytesWhereThereWereNone) {
    ASSERT_EQ(WriteSettingsFile(900, 1), DOS_OK);
    EXPECT_EQ(Read("tallo.ini"), Words({0, 0, 900, 0, 0, 0, 0, 1}));
    // Without a second value, word 7 keeps what the file has: the 1 of the first write stays while
    // the series goes from 900 to 3.
    ASSERT_EQ(WriteSettingsFile(3, std::nullopt), DOS_OK);
    EXPECT_EQ(Read("tallo.ini"), Words({0, 0, 3, 0, 0, 0, 0, 1}));
}

TEST_F(TallySettingsFile, KeepsEveryOtherByteAsFound) {
    struct Case {
        const char* what;
        std::string before;
        int series;
        std::optional<int> hidden;
        std::string after;
    };
    // A series of 0 is written like any other value; it does not mean "leave as is". Six bytes
    // grow to sixteen with zeros, and in the eighteen-byte file the ninth word, 99, stays.
    const Case cases[] = {
        {"the series only", Words({11, 12, 1, 13, 14, 15, 16, 2}), 7, std::nullopt,
         Words({11, 12, 7, 13, 14, 15, 16, 2})},
        {"both words", Words({11, 12, 1, 13, 14, 15, 16, 2}), 0, 1,
         Words({11, 12, 0, 13, 14, 15, 16, 1})},
        {"a short file is filled up", Words({11, 12, 1}), 4, std::nullopt,
         Words({11, 12, 4, 0, 0, 0, 0, 0})},
        {"bytes after sixteen stay", Words({11, 12, 1, 13, 14, 15, 16, 0, 99}), 2, 0,
         Words({11, 12, 2, 13, 14, 15, 16, 0, 99})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Tallo.Ini", c.before);
        ASSERT_EQ(WriteSettingsFile(c.series, c.hidden), DOS_OK);
        // The write must find the file whatever the case of its name, keep the name as stored, and
        // leave no second file beside it.
        EXPECT_EQ(Names(), (std::vector<std::string>{"Tallo.Ini"}));
        EXPECT_EQ(Read("Tallo.Ini"), c.after);
    }
}

TEST_F(TallySettingsFile, AFailedWriteKeepsTheOldFile) {
    const std::string before = Words({1, 2, 3, 4, 5, 6, 7, 8});
    Write("tallo.ini", before);
    // Makes the first replace fail. The error must reach the caller, and the name must still lead
    // to the old bytes.
    InjectFault("dos-replace", 1);
    EXPECT_EQ(WriteSettingsFile(9, 0), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Read("tallo.ini"), before);
}

}  // namespace
