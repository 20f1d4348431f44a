#include "generator/report_elements.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "output/report_files.h"
#include "platform/win.h"
#include "store/month_data.h"
#include "store/report_request.h"

using namespace platform;

namespace {

constexpr int NUMBER_CELL_WIDTH = 7;
constexpr int COPY_PIECE = 511;

bool writeFailed = false;

int ClampDay(int day) {
    return day < 1 ? 1 : (day > DAY_RECORDS ? DAY_RECORDS : day);
}

bool IsFirstMonth(int month, int year) {
    return year == ReportRequest.firstYear && month == ReportRequest.firstMonth;
}

bool IsLastMonth(int month, int year) {
    return year == ReportRequest.lastYear && month == ReportRequest.lastMonth;
}

int TwoDigitYear(int year) {
    return year % 100;
}

DosFile** ScratchSlot(ScratchFile which) {
    return which == ScratchFile::MonthTotals ? &MonthTotalsStream : &DailyFiguresStream;
}

const char* ScratchName(ScratchFile which) {
    return which == ScratchFile::MonthTotals ? ReportFileNames.monthTotalsFile
                                             : ReportFileNames.dailyFiguresFile;
}

}  // namespace

int FirstMonthOf(int year) {
    return year == ReportRequest.firstYear ? ReportRequest.firstMonth : 1;
}

int LastMonthOf(int year) {
    return year == ReportRequest.lastYear ? ReportRequest.lastMonth : 12;
}

// The day numbers index MonthData's 31 day records, so they are kept within 1 to 31 whatever
// the request says.
int FirstDayOf(int month, int year) {
    return IsFirstMonth(month, year) ? ClampDay(ReportRequest.firstDay) : 1;
}

int LastDayOf(int month, int year) {
    if (IsLastMonth(month, year)) {
        return ClampDay(ReportRequest.lastDay);
    }
    return DaysInMonth(month, year);
}

void VisitMonth(int month, int year) {
    char name[MONTH_FILE_NAME_SIZE];
    MonthDataFileName(month, year, name);
    if (!LoadMonthData(name)) {
        ReportRequest.missingMonths = 1;
        ClearMonthData();
    }
}

void MonthStamp(int month, int year, char stamp[MONTH_STAMP_SIZE]) {
    std::snprintf(stamp, MONTH_STAMP_SIZE, "%02d/%02d", month % 100, TwoDigitYear(year));
}

void PeriodStamp(char stamp[PERIOD_STAMP_SIZE]) {
    const REPORTREQUEST& r = ReportRequest;
    char first[MONTH_STAMP_SIZE], last[MONTH_STAMP_SIZE];
    MonthStamp(r.firstMonth, r.firstYear, first);
    MonthStamp(r.lastMonth, r.lastYear, last);
    switch (r.period) {
        case ReportPeriod::OneMonth:
            std::snprintf(stamp, PERIOD_STAMP_SIZE, "%s", last);
            break;
        case ReportPeriod::MultipleMonths:
            std::snprintf(stamp, PERIOD_STAMP_SIZE, "%s - %s", first, last);
            break;
        default:
            std::snprintf(stamp, PERIOD_STAMP_SIZE, "%02d/%02d/%02d - %02d/%02d/%02d",
                          r.firstMonth % 100, r.firstDay % 100, TwoDigitYear(r.firstYear),
                          r.lastMonth % 100, r.lastDay % 100, TwoDigitYear(r.lastYear));
            break;
    }
}

bool IsCaptioned() {
    return ReportRequest.format == ReportFormat::Captioned;
}

void WriteHeadingLine(DosFile* stream) {
    char stamp[PERIOD_STAMP_SIZE];
    PeriodStamp(stamp);
    char* heading = ReportRequest.reportHeading;
    std::size_t used = strnlen(heading, REPORT_HEADING_SIZE - 1);
    std::snprintf(heading + used, REPORT_HEADING_SIZE - used, "%s      %.*s", stamp,
                  SERIES_TITLE_SIZE - 1, ReportRequest.seriesTitle);
    FilePuts(heading, stream);
    FilePuts("\r\n\r\n", stream);
}

void WriteNumberCell(DosFile* stream, std::int32_t count, bool lineEnds) {
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    const int length = static_cast<int>(end - digits);

    char cell[32];
    int at = 0;
    if (IsCaptioned()) {
        while (at < NUMBER_CELL_WIDTH - length) {
            cell[at++] = ' ';
        }
    }
    std::memcpy(cell + at, digits, length);
    at += length;
    if (lineEnds) {
        cell[at++] = '\r';
        cell[at++] = '\n';
    } else {
        cell[at++] = ReportRequest.separator;
    }
    FileWrite(cell, 1, at, stream);
}

void ForgetWriteFailure() {
    writeFailed = false;
}

bool WriteFailed() {
    return writeFailed;
}

void CloseWrittenStream(DosFile** slot) {
    if (!CloseStreamSlot(slot)) {
        writeFailed = true;
    }
}

BOOL CreateScratchFile(ScratchFile which) {
    return OpenStreamSlot(ScratchSlot(which), ScratchName(which), "wb");
}

BOOL AppendScratchFile(ScratchFile which) {
    DosFile** slot = ScratchSlot(which);
    CloseWrittenStream(slot);
    if (WriteFailed() || !OpenStreamSlot(slot, ScratchName(which), "rb")) {
        return FALSE;
    }
    char piece[COPY_PIECE];
    std::size_t got;
    while ((got = FileRead(piece, 1, sizeof piece, *slot)) > 0) {
        FileWrite(piece, 1, got, ReportStream);
    }
    CloseWrittenStream(slot);  // a read error leaves the section cut short too
    return TRUE;
}

BOOL ReportFileFailure(HWND owner) {
    CloseStreamSlot(&MonthTotalsStream);
    CloseStreamSlot(&DailyFiguresStream);
    CloseStreamSlot(&ReportStream);
    MessageBox(owner, writeFailed ? WriteFailureText : OpenFailureText, ReportWindowTitle,
               MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
