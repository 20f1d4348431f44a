// The counting program's readers over any bytes: the input is read as a series definition file,
// as a month data file and as tallo.ini, and each is then changed the way the counting program
// changes it. The series must show the same categories and captions as the report program's
// reader shows; a month's counts are exactly the bytes present, and one count added changes only
// that count; tallo.ini's two words are those of the bytes, and writing them keeps every other
// byte. No side file is left behind.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/dos.h"
#include "store/file_update.h"
#include "store/month_file.h"
#include "store/report_request.h"
#include "store/series_definition.h"
#include "store/series_file.h"
#include "store/settings_file.h"
#include "testing/scratch_directory.h"

namespace {

using fuzz::Expect;

std::int32_t CountAt(const std::string& bytes, std::size_t index) {
    unsigned char b[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        if (index * 4 + i < bytes.size() && index * 4 + i < kMonthFileSize) {
            b[i] = static_cast<unsigned char>(bytes[index * 4 + i]);
        }
    }
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 |
                                     static_cast<std::uint32_t>(b[3]) << 24);
}

void ExpectNoSideFile(const std::string& name) {
    Expect(!FileExists(SideFileName(name)), "no side file is left");
}

void CheckSeries(const std::string& bytes) {
    WriteWholeFile("ser123.ini", bytes);
    SeriesDefinition definition;
    Expect(ReadSeriesFile(123, &definition), "the definition file is read");
    Expect(definition.categoryCount >= 0 && definition.categoryCount <= kCaptionCount,
           "at most twelve categories");
    Expect(definition.name.size() <= kSeriesNameLimit, "the name fits its line");
    for (int i = 0; i < kCaptionCount; ++i) {
        const std::string& caption = definition.captions[static_cast<std::size_t>(i)];
        Expect(caption.size() <= kCaptionLimit, "a caption fits its line");
        Expect(i < definition.categoryCount || caption.empty(), "no caption beyond the count");
    }

    // The report program reads the same file into the same categories.
    ReportRequest.seriesNumber = 123;
    std::memcpy(ReportRequest.seriesDigits, "123", 4);
    LoadSeriesDefinition(nullptr);
    Expect(CategoryCount == definition.categoryCount, "both programs count the same categories");
    for (int i = 0; i < definition.categoryCount; ++i) {
        Expect(definition.captions[static_cast<std::size_t>(i)] == CaptionTable[i],
               "both programs show the same caption");
    }

    // Written back as the counting program writes it, the file reads as the same series.
    bool existed = false;
    Expect(WriteSeriesFile(123, definition, false, &existed) == platform::DOS_OK,
           "the definition is written");
    Expect(existed, "the file was there");
    ExpectNoSideFile("ser123.ini");
    SeriesDefinition again;
    Expect(ReadSeriesFile(123, &again), "the written file is read");
    Expect(again.name == definition.name && again.categoryCount == definition.categoryCount &&
               again.captions == definition.captions,
           "what is written reads back the same");
}

void CheckMonth(const std::string& bytes) {
    const std::string name = "s1239403.dat";
    WriteWholeFile(name, bytes);
    MonthCounts counts;
    Expect(ReadMonthFile(name, &counts) == platform::DOS_OK, "the month file is read");
    for (std::size_t i = 0; i < kMonthFileDays * kCategorySlots; ++i) {
        Expect(counts.count[i / kCategorySlots][i % kCategorySlots] == CountAt(bytes, i),
               "a count is the bytes present, zero beyond them");
    }

    // One count changed by the input's first bytes; every other count stays.
    const int day = bytes.empty() ? 1 : static_cast<unsigned char>(bytes[0]) % 33;
    const int category = bytes.size() < 2 ? 0 : static_cast<unsigned char>(bytes[1]) % 13;
    const int delta = bytes.size() < 3 ? 1 : static_cast<signed char>(bytes[2]);
    MonthCounts after;
    bool changed = false;
    const int error = AddToCount(name, day, category, delta, &after, &changed);
    ExpectNoSideFile(name);
    const std::string stored = ReadWholeFile(name);
    if (error != platform::DOS_OK || !changed) {
        Expect(stored == bytes, "a count left alone leaves the file as it was");
        return;
    }
    Expect(day >= 1 && day <= kMonthFileDays && category < kCategorySlots, "a real count");
    Expect(stored.size() == kMonthFileSize, "a changed month is a whole month file");
    Expect(MonthBytes(after) == stored, "the counts returned are the file's");
    for (std::size_t i = 0; i < kMonthFileDays * kCategorySlots; ++i) {
        const std::int64_t before = CountAt(bytes, i);
        const std::int64_t now = after.count[i / kCategorySlots][i % kCategorySlots];
        const bool counted = i == static_cast<std::size_t>((day - 1) * kCategorySlots + category);
        Expect(now == (counted ? before + delta : before), "only the one count changes");
        Expect(!counted || now >= 0, "a count never goes below zero");
    }
}

void CheckSettings(const std::string& bytes) {
    WriteWholeFile(kSettingsFileName, bytes);
    TalloSettings settings;
    Expect(ReadSettingsFile(&settings) == platform::DOS_OK, "tallo.ini is read");
    Expect(settings.found, "tallo.ini is found");
    Expect(settings.currentSeries ==
               static_cast<std::int16_t>(SettingsWord(bytes, kCurrentSeriesOffset)),
           "the series in use is the word at offset 4");
    Expect(settings.defaultHidden == SettingsWord(bytes, kDefaultHiddenOffset),
           "the word at offset 14");

    const int series = (settings.currentSeries + 1) % 1000;
    Expect(WriteSettingsFile(series, 1) == platform::DOS_OK, "tallo.ini is written");
    ExpectNoSideFile(kSettingsFileName);
    const std::string stored = ReadWholeFile(kSettingsFileName);
    Expect(stored.size() == (bytes.size() < kSettingsSize ? kSettingsSize : bytes.size()),
           "tallo.ini keeps its length, or is filled up to 16 bytes");
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (i == kCurrentSeriesOffset || i == kCurrentSeriesOffset + 1 ||
            i == kDefaultHiddenOffset || i == kDefaultHiddenOffset + 1) {
            continue;
        }
        Expect(stored[i] == (i < bytes.size() ? bytes[i] : '\0'), "every other byte is kept");
    }
    TalloSettings read;
    Expect(ReadSettingsFile(&read) == platform::DOS_OK && read.currentSeries == series &&
               read.defaultHidden == 1,
           "the words written are read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchDirectory directory;  // the files are bare names in the current directory
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckSeries(bytes);
    CheckMonth(bytes);
    CheckSettings(bytes);
    return 0;
}
