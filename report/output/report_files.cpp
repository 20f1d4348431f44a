/*
 * Builds the names of the report's temporary files and manages the global stream slots on them.
 * MakeReportFileNames has to run once ReportRequest.seriesDigits is set and before a file is
 * opened or removed by those names. Opening and creating both go through CloseStreamSlot first, so
 * the slot's earlier stream is not lost while still open.
 */
#include "output/report_files.h"

#include <cstdio>

#include "store/report_request.h"

using namespace platform;

REPORTFILENAMES ReportFileNames{};
DosFile* ReportStream = nullptr;
DosFile* MonthTotalsStream = nullptr;
DosFile* DailyFiguresStream = nullptr;

BOOL OpenStreamSlot(DosFile** slot, const char* fileName, const char* mode) {
    CloseStreamSlot(slot);
    *slot = FileOpen(fileName, mode);
    return *slot != nullptr;
}

BOOL CreateStreamSlot(DosFile** slot, const char* fileName) {
    CloseStreamSlot(slot);
    int handle = -1;
    if (DosCreateScratch(fileName, &handle) != DOS_OK) {
        return FALSE;
    }
    *slot = FileOpenHandle(handle, "wb");
    // Until FileOpenHandle succeeds no stream owns the handle, so it is closed here.
    if (*slot == nullptr) {
        DosClose(handle);
        return FALSE;
    }
    return TRUE;
}

BOOL CloseStreamSlot(DosFile** slot) {
    if (*slot == nullptr) {
        return TRUE;
    }
    // The error flag is read before FileClose ends the stream. FileClose stands left of && so that
    // it runs even after an earlier write error.
    bool sound = FileError(*slot) == 0;
    sound = FileClose(*slot) == 0 && sound;
    *slot = nullptr;
    return sound;
}

void MakeReportFileNames() {
    char stem[8];
    // Digits "007" give the stem "rep007"; %.3s takes at most three characters, so the stem fits
    // with its NUL.
    std::snprintf(stem, sizeof stem, "rep%.3s", ReportRequest.seriesDigits);
    REPORTFILENAMES& names = ReportFileNames;
    std::snprintf(names.reportFile, sizeof names.reportFile, "%s.tmp", stem);
    std::snprintf(names.monthTotalsFile, sizeof names.monthTotalsFile, "%sm.tmp", stem);
    std::snprintf(names.dailyFiguresFile, sizeof names.dailyFiguresFile, "%sd.tmp", stem);
    std::snprintf(names.removalPattern, sizeof names.removalPattern, "%s*.tmp", stem);
    std::snprintf(names.notepadCommand, sizeof names.notepadCommand, "notepad.exe %.*s",
                  REPORT_FILE_NAME_SIZE - 1, names.reportFile);
}

void RemoveReportFiles() {
    CloseStreamSlot(&ReportStream);
    CloseStreamSlot(&MonthTotalsStream);
    CloseStreamSlot(&DailyFiguresStream);

    FindData found;
    for (int error = DosFindFirst(ReportFileNames.removalPattern, ATTR_ARCHIVE, &found);
         error == DOS_OK; error = DosFindNext(&found)) {
        FileRemove(found.name.c_str());
    }
    DosFindClose(&found);
}
