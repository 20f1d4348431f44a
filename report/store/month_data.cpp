#include "store/month_data.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "store/report_request.h"

using namespace platform;

std::int32_t MonthData[DAY_RECORDS][MAX_CATEGORIES] = {};
long MonthDataOpens = 0;

void MonthDataFileName(int month, int year, char name[MONTH_FILE_NAME_SIZE]) {
    // The year's last two digits are its third and fourth characters when written with four.
    std::snprintf(name, MONTH_FILE_NAME_SIZE, "s%.3s%02d%02d.dat", ReportRequest.seriesDigits,
                  year % 100, month);
}

BOOL LoadMonthData(const char* fileName, int* openError) {
    ++MonthDataOpens;
    int error = DOS_OK;
    DosFile* file = FileOpenWaiting(fileName, "rb", &error);
    if (openError != nullptr) {
        *openError = error;
    }
    if (file == nullptr) {
        return FALSE;
    }
    unsigned char bytes[MONTH_DATA_BYTES] = {};
    FileRead(bytes, 1, sizeof bytes, file);
    const bool readFailed = FileError(file) != 0;
    FileClose(file);
    if (readFailed) {
        if (openError != nullptr) {
            *openError = ERROR_ACCESS_DENIED;
        }
        // A file that cannot be read is no short file: like one that cannot be opened, the month
        // counts as missing (the run asks before it reports zeros) and MonthData stays as it was.
        return FALSE;
    }

    const unsigned char* p = bytes;
    for (auto& day : MonthData) {
        for (std::int32_t& count : day) {
            auto value = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                         static_cast<std::uint32_t>(p[2]) << 16 |
                         static_cast<std::uint32_t>(p[3]) << 24;
            count = static_cast<std::int32_t>(value);
            p += 4;
        }
    }
    return TRUE;
}

void ClearMonthData() {
    std::memset(MonthData, 0, sizeof MonthData);
}
