// PENDING: stand-ins for the four outputs until their real implementations land in this room.
// They do nothing and show nothing, so a run reaches its end (the report files are still
// removed) but delivers no report anywhere. This file is to be deleted when the outputs exist.
#include "output/outputs.h"

platform::BOOL CopyReportToClipboard(platform::HWND) {
    return platform::TRUE;
}

void SaveReportToFile(platform::HWND) {}

void PrintReport() {}

void OpenReportInNotepad() {}
