// The report files of a run and the three stream slots on them. The generators write the report
// into ReportFile (with two scratch files for the sections gathered while the period is walked);
// every output reads it from there; RemoveReportFiles deletes them all at the end of the run.
#pragma once

#include "platform/dos.h"

constexpr int REPORT_FILE_NAME_SIZE = 16;  // "rep" NNN "m.tmp" and the NUL, with room
constexpr int NOTEPAD_COMMAND_SIZE = 32;

// Bare names in the current directory, formed from ReportRequest.seriesDigits (NNN).
struct REPORTFILENAMES {
    char reportFile[REPORT_FILE_NAME_SIZE];        // rep<NNN>.tmp, the finished report
    char monthTotalsFile[REPORT_FILE_NAME_SIZE];   // rep<NNN>m.tmp, the monthly totals section
    char dailyFiguresFile[REPORT_FILE_NAME_SIZE];  // rep<NNN>d.tmp, the daily figures section
    char removalPattern[REPORT_FILE_NAME_SIZE];    // rep<NNN>*.tmp
    char notepadCommand[NOTEPAD_COMMAND_SIZE];     // notepad.exe rep<NNN>.tmp
};
extern REPORTFILENAMES ReportFileNames;

// Each slot holds an open stream on its file, or nullptr. Whoever opens a stream into a slot
// closes the one in it first; whoever closes it empties the slot.
extern platform::DosFile* ReportStream;
extern platform::DosFile* MonthTotalsStream;
extern platform::DosFile* DailyFiguresStream;

// Closes the stream in the slot, if any, and opens fileName with mode into it; FALSE (the slot
// empty) when the file cannot be opened.
platform::BOOL OpenStreamSlot(platform::DosFile** slot, const char* fileName, const char* mode);
// Closes the stream in the slot, if any, and makes fileName anew for writing into it (see
// DosCreateScratch: whatever had the name, a planted link too, is gone and never written
// through); FALSE (the slot empty) when it cannot be made.
platform::BOOL CreateStreamSlot(platform::DosFile** slot, const char* fileName);
// Closes the stream in the slot, if any, and empties it. FALSE when the stream held data it
// could not write (a full disk, for instance).
platform::BOOL CloseStreamSlot(platform::DosFile** slot);

void MakeReportFileNames();
// Closes the three slots and deletes every ordinary file matching the removal pattern.
void RemoveReportFiles();
