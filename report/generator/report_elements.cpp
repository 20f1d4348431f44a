/*
 * Supplies the steps a report generator strings together: the bounds of the period walk, the
 * loading of months, the formatting of labels and cells, and the moving of scratch sections into
 * the ReportStream. The period and the format come from the global ReportRequest, not from
 * parameters. Write errors are not tested at each write; they are kept in writeFailed when a
 * stream is closed or a section appended, and a busy month is kept by name. A generator clears
 * both first, checks them between stages and ends through ReportFileFailure, which picks the
 * message from them.
 */
#include "generator/report_elements.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "output/report_files.h"
#include "platform/win.h"
#include "store/file_in_use.h"
#include "store/month_data.h"
#include "store/report_request.h"

using namespace platform;

namespace {

constexpr int NUMBER_CELL_WIDTH = 7;
constexpr int COPY_PIECE = 511;

constexpr int MAX_CELL = 16;  // "-2147483648" and "\r\n"
// Three blanks, eight characters of date and the TAB.
constexpr int DAY_LABEL_LENGTH = 12;

// Once set it stays set until ForgetFailures, so a later stream that closes well cannot hide an
// earlier failure.
bool writeFailed = false;
// The month file that another program still held after the wait; "" when none was.
char busyMonthFile[MONTH_FILE_NAME_SIZE] = "";

// Returns the bytes written and adds no terminator. In the captioned format 42 gets five blanks in
// front; a number of 7 or more characters gets none and is never cut. The longest result, 11
// characters and a line end, is 13 bytes and fits MAX_CELL.
int FormatNumberCell(char* cell, std::int32_t count, bool lineEnds) {
    char digits[12];
    const int length =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, count).ptr - digits);
    int at = 0;
    if (ReportRequest.format == ReportFormat::Captioned) {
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
    return at;
}

// The last two digits, as "%02d" writes a number from 0 to 99.
void PutTwoDigits(char* at, int value) {
    const unsigned lastTwo = static_cast<unsigned>(value < 0 ? -value : value) % 100;
    at[0] = static_cast<char>('0' + lastTwo / 10);
    at[1] = static_cast<char>('0' + lastTwo % 10);
}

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

// Gives the address of the global stream pointer, so that opening and closing through it change
// the slot itself.
DosFile** ScratchSlot(ScratchFile which) {
    return which == ScratchFile::MonthTotals ? &MonthTotalsStream : &DailyFiguresStream;
}

const char* ScratchName(ScratchFile which) {
    return which == ScratchFile::MonthTotals ? ReportFileNames.monthTotalsFile
                                             : ReportFileNames.dailyFiguresFile;
}

}  // namespace

int FirstMonthOf(int year) {
    // For November 1994 to February 1996 the walk takes months 11 to 12, then 1 to 12, then 1 to
    // 2.
    return year == ReportRequest.firstYear ? ReportRequest.firstMonth : 1;
}

int LastMonthOf(int year) {
    return year == ReportRequest.lastYear ? ReportRequest.lastMonth : 12;
}

// The day numbers index MonthData's 31 day records, so they are kept within 1 to 31 whatever
// the request says.
int FirstDayOf(int month, int year) {
    // The request's day is used whatever the kind of period, so whole-month requests must also
    // carry suitable first and last days.
    return IsFirstMonth(month, year) ? ClampDay(ReportRequest.firstDay) : 1;
}

int LastDayOf(int month, int year) {
    if (IsLastMonth(month, year)) {
        return ClampDay(ReportRequest.lastDay);
    }
    return DaysInMonth(month, year);
}

void VisitMonth(int month, int year) {
    if (MonthInUse()) {
        ClearMonthData();  // the run fails anyway; no more waiting for other months
        return;
    }
    char name[MONTH_FILE_NAME_SIZE];
    MonthDataFileName(month, year, name);
    int error = DOS_OK;
    if (!LoadMonthData(name, &error)) {
        // Only a sharing violation marks the month as busy; every other load error counts as a
        // missing month and lets the report go on.
        if (error == ERROR_SHARING_VIOLATION) {
            std::snprintf(busyMonthFile, sizeof busyMonthFile, "%s", name);
        } else {
            ReportRequest.missingMonths = 1;
        }
        // Without this, counts left from the month before could be added again under this one.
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
            // A single month is named by the request's last month, not its first.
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
    // The heading is extended in place, so a second call for the same request would append stamp
    // and title again. Text that does not fit is cut at the end of the array.
    std::snprintf(heading + used, REPORT_HEADING_SIZE - used, "%s      %.*s", stamp,
                  SERIES_TITLE_SIZE - 1, ReportRequest.seriesTitle);
    FilePuts(heading, stream);
    FilePuts("\r\n\r\n", stream);
}

void WriteNumberCell(DosFile* stream, std::int32_t count, bool lineEnds) {
    char cell[MAX_CELL];
    FileWrite(cell, 1, FormatNumberCell(cell, count, lineEnds), stream);
}

void PutNumberCell(CellBuffer* buffer, std::int32_t count, bool lineEnds) {
    // FormatNumberCell does not check for room, so a full MAX_CELL must be free: at 4080 bytes
    // used the cell still goes in, at 4081 the buffer is flushed first.
    if (buffer->used > CELL_BUFFER_SIZE - MAX_CELL) {
        FlushCells(buffer);
    }
    buffer->used += FormatNumberCell(buffer->bytes + buffer->used, count, lineEnds);
}

void PutText(CellBuffer* buffer, const char* text) {
    for (; *text != '\0'; ++text) {
        // Testing at each byte lets a text of any length through, in pieces if need be.
        if (buffer->used == CELL_BUFFER_SIZE) {
            FlushCells(buffer);
        }
        buffer->bytes[buffer->used++] = *text;
    }
}

void PutDayLabel(CellBuffer* buffer, int month, int day, int year) {
    if (buffer->used > CELL_BUFFER_SIZE - DAY_LABEL_LENGTH) {
        FlushCells(buffer);
    }
    char* label = buffer->bytes + buffer->used;
    // The label is laid down at fixed offsets without a terminator; 5 March 1994 gives "
    // 03/05/94" and a TAB.
    std::memcpy(label, "   ", 3);
    PutTwoDigits(label + 3, month);
    label[5] = '/';
    PutTwoDigits(label + 6, day);
    label[8] = '/';
    PutTwoDigits(label + 9, year);
    label[11] = '\t';
    buffer->used += DAY_LABEL_LENGTH;
}

void FlushCells(CellBuffer* buffer) {
    if (buffer->used > 0) {
        // The result is not looked at here; a failed write stays in the stream's error until the
        // stream is closed or tested.
        FileWrite(buffer->bytes, 1, buffer->used, buffer->stream);
        buffer->used = 0;
    }
}

void ForgetFailures() {
    writeFailed = false;
    busyMonthFile[0] = '\0';
}

bool MonthInUse() {
    return busyMonthFile[0] != '\0';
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
    return CreateStreamSlot(ScratchSlot(which), ScratchName(which));
}

BOOL AppendScratchFile(ScratchFile which) {
    DosFile** slot = ScratchSlot(which);
    // Closing first brings buffered output into the file before it is read. On a stream already
    // open for reading it merely starts the reading over.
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
    // TRUE does not vouch for the copy: a read error is only in writeFailed, which the generator
    // must still test at its end.
    return TRUE;
}

BOOL BeginScratchSection(ScratchFile which) {
    DosFile** slot = ScratchSlot(which);
    if (*slot == nullptr) {
        return CreateStreamSlot(slot, ScratchName(which));
    }
    // Going back does not shorten the file, so bytes of a longer earlier section can remain behind
    // the new one.
    return FileSeek(*slot, 0, 0) == 0 ? TRUE : FALSE;
}

BOOL AppendScratchSection(ScratchFile which) {
    DosFile* scratch = *ScratchSlot(which);
    // Writing began at the start, so the position is the section's length. After a section of 900
    // bytes, one of 600 leaves 300 old bytes behind it; counting to 600, read as 511 and 89, keeps
    // them out of the report.
    const long length = FileTell(scratch);
    // The flush makes the section visible to the second stream opened below.
    if (FileFlush(scratch) != 0 || FileError(scratch) != 0 || length < 0) {
        writeFailed = true;
        return FALSE;
    }
    DosFile* section = FileOpen(ScratchName(which), "rb");
    if (section == nullptr) {
        // writeFailed stays unset here, so the user is told of a failed opening, not of a failed
        // write.
        return FALSE;
    }
    char piece[COPY_PIECE];
    long left = length;
    while (left > 0) {
        const std::size_t wanted = left < COPY_PIECE ? static_cast<std::size_t>(left) : COPY_PIECE;
        const std::size_t got = FileRead(piece, 1, wanted, section);
        if (got == 0) {
            break;
        }
        FileWrite(piece, 1, got, ReportStream);
        left -= static_cast<long>(got);
    }
    FileClose(section);
    if (left > 0) {
        writeFailed = true;  // the section would be cut short
        return FALSE;
    }
    return TRUE;
}

BOOL ReportFileFailure(HWND owner) {
    // These closings leave writeFailed alone, so an error met while cleaning up does not change
    // which message is shown.
    CloseStreamSlot(&MonthTotalsStream);
    CloseStreamSlot(&DailyFiguresStream);
    CloseStreamSlot(&ReportStream);
    // A busy month comes first because its message can name the file; it is shown even if a write
    // failed as well.
    if (MonthInUse()) {
        TellFileInUse(owner, busyMonthFile, FileInUseAtRunText);
        return FALSE;
    }
    MessageBox(owner, writeFailed ? WriteFailureText : OpenFailureText, ReportWindowTitle,
               MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
