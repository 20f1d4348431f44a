/*
 * Opens statistics files for reading and warns only when a sharing violation outlasts the wait;
 * any other failure returns null silently.
 */
#include "store/file_in_use.h"

#include <cstdio>

#include "store/report_request.h"

using namespace platform;

DosFile* OpenStatisticsFile(HWND owner, const char* fileName, const char* text) {
    int error = DOS_OK;
    DosFile* file = FileOpenWaiting(fileName, "rb", &error);
    if (file == nullptr && error == ERROR_SHARING_VIOLATION) {
        TellFileInUse(owner, fileName, text);
    }
    return file;
}

void TellFileInUse(HWND owner, const char* fileName, const char* text) {
    char message[256];
    // text is the format, and its %s takes fileName.
    std::snprintf(message, sizeof message, text, fileName);
    MessageBox(owner, message, ReportWindowTitle, MB_OK | MB_ICONEXCLAMATION);
}
