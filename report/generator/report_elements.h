// What the column and row layouts share: the walk over the period's years, months and days,
// the month and period stamps, the heading line, number cells, and the copying of a scratch
// file's section into the ReportFile.
#pragma once

#include <cstdint>

#include "platform/dos.h"
#include "platform/types.h"

constexpr int MONTH_STAMP_SIZE = 8;    // "mm/yy"
constexpr int PERIOD_STAMP_SIZE = 40;  // "mm/dd/yy - mm/dd/yy"

// The period walk, over ReportRequest's period: for year from firstYear to lastYear, month from
// FirstMonthOf(year) to LastMonthOf(year), day from FirstDayOf(month, year) to
// LastDayOf(month, year). Days stay within the 31 day records of a month.
int FirstMonthOf(int year);
int LastMonthOf(int year);
int FirstDayOf(int month, int year);
int LastDayOf(int month, int year);
// Loads the month into MonthData; a month without a data file counts zero on every day and sets
// ReportRequest.missingMonths. A month file that another program still holds after the wait is
// noted (MonthInUse) instead, and the generator then fails rather than report zeros for it.
void VisitMonth(int month, int year);

// Signed 32-bit addition that wraps as the counting platform's does.
inline std::int32_t AddCount(std::int32_t total, std::int32_t count) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(total) +
                                     static_cast<std::uint32_t>(count));
}

// "03/94" for March 1994.
void MonthStamp(int month, int year, char stamp[MONTH_STAMP_SIZE]);
// By ReportRequest.period: "04/94", "03/94 - 05/94" or "03/30/94 - 04/02/94".
void PeriodStamp(char stamp[PERIOD_STAMP_SIZE]);

bool IsCaptioned();

// Completes ReportRequest.reportHeading with the period stamp and the series title and writes it
// to the stream, followed by an empty line.
void WriteHeadingLine(platform::DosFile* stream);

// The count in decimal, in the captioned format right-aligned in at least 7 characters, then the
// separator, or "\r\n" where the line ends.
void WriteNumberCell(platform::DosFile* stream, std::int32_t count, bool lineEnds);

// Cells and labels gathered for one stream before they are written: a day's row, or a
// category's run of day cells, then costs one write instead of one per cell. FlushCells before
// the stream is closed or written to otherwise.
constexpr int CELL_BUFFER_SIZE = 4096;
struct CellBuffer {
    platform::DosFile* stream = nullptr;
    int used = 0;
    char bytes[CELL_BUFFER_SIZE];
};
void PutNumberCell(CellBuffer* buffer, std::int32_t count, bool lineEnds);
void PutText(CellBuffer* buffer, const char* text);
// "   mm/dd/yy\t", the label of a day row of the column layout.
void PutDayLabel(CellBuffer* buffer, int month, int day, int year);
void FlushCells(CellBuffer* buffer);

// A write that fails (a full disk) leaves the stream's error set; closing a stream the generator
// wrote notes that, and the generator then fails instead of handing on a cut report.
// ForgetFailures, at the start of a generator, forgets that and a month file found in use.
void ForgetFailures();
bool WriteFailed();
bool MonthInUse();
void CloseWrittenStream(platform::DosFile** slot);

enum class ScratchFile { MonthTotals, DailyFigures };
// Closes the scratch file's stream, reads the file again from its start and copies it to the end
// of the ReportStream. FALSE when it cannot be opened, or when it could not be written whole.
platform::BOOL AppendScratchFile(ScratchFile which);

// Opens a scratch file for writing into its slot.
platform::BOOL CreateScratchFile(ScratchFile which);

// Sections written one after the other into the same scratch file, as the row layout writes one
// per category: the file is created for the first and then written again from its start, so it
// is not emptied (and flushed by the file system) once per category. BeginScratchSection creates
// it or goes back to its start; AppendScratchSection reads what was written since from the file
// and copies it to the end of the ReportStream, leaving the writing stream open. FALSE when the
// file cannot be opened, or when the section could not be written or read back whole.
platform::BOOL BeginScratchSection(ScratchFile which);
platform::BOOL AppendScratchSection(ScratchFile which);

// The generators' failures: a month file still in use, a report or scratch file that cannot be
// opened, or one that could not take all that was written to it (a full disk). Tells the user
// which, closes whatever stream is still open and returns FALSE.
constexpr char OpenFailureText[] = "System error opening temp file.";
constexpr char WriteFailureText[] = "System error writing temp file.";
platform::BOOL ReportFileFailure(platform::HWND owner);
