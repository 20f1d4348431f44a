// The statistics store's two readers over any bytes: the input is read once as a series
// definition file and once as a month data file. Either must give well-formed state: at most
// twelve categories, every caption terminated within its slot and at most 16 characters, no
// caption left from another series, and the month's counts exactly the bytes present.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "store/month_data.h"
#include "store/report_request.h"
#include "store/series_definition.h"
#include "testing/scratch_directory.h"
#include "testing/statistics_files.h"

namespace {

void Expect(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void CheckSeriesDefinition(const std::string& bytes) {
    std::memset(CaptionTable, 'X', sizeof CaptionTable);  // what another series might leave
    WriteWholeFile("ser123.ini", bytes);
    SelectSeries(123);
    Expect(LoadSeriesDefinition(nullptr) == 1);

    Expect(CategoryCount >= 0 && CategoryCount <= MAX_CATEGORIES);
    bool anyTooLong = false;
    for (int i = 0; i < MAX_CATEGORIES; ++i) {
        const void* end = std::memchr(CaptionTable[i], '\0', CAPTION_SLOT_SIZE);
        Expect(end != nullptr);
        const std::size_t length = std::strlen(CaptionTable[i]);
        Expect(length <= 16);
        Expect(i < CategoryCount || length == 0);
        anyTooLong = anyTooLong || (i < CategoryCount && length > 7);
    }
    Expect(captionTooLong == (anyTooLong ? 1 : 0));
}

void CheckMonthData(const std::string& bytes) {
    std::memset(MonthData, 0x5A, sizeof MonthData);  // what the month before might leave
    WriteWholeFile("s1239403.dat", bytes);
    Expect(LoadMonthData("s1239403.dat") == 1);

    unsigned char expected[MONTH_DATA_BYTES] = {};
    std::memcpy(expected, bytes.data(),
                bytes.size() < sizeof expected ? bytes.size() : sizeof expected);
    for (int i = 0; i < DAY_RECORDS * MAX_CATEGORIES; ++i) {
        const unsigned char* p = expected + 4 * i;
        const std::uint32_t value =
            p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        Expect(MonthData[i / MAX_CATEGORIES][i % MAX_CATEGORIES] ==
               static_cast<std::int32_t>(value));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchDirectory directory;  // the files are bare names in the current directory
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckSeriesDefinition(bytes);
    CheckMonthData(bytes);
    return 0;
}
