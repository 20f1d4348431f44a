// How one chunk of the ReportFile becomes the text drawn for it on the printer.
#pragma once

#include "platform/types.h"
#include "store/report_request.h"

constexpr int PRINT_BUFFER_SIZE = 128;
constexpr int PRINT_CHUNK_CHARS = 99;  // a chunk is read with room for 99 characters

// Builds in `line` (PRINT_BUFFER_SIZE bytes) the text drawn for `chunk`, a NUL-terminated read of
// at most PRINT_CHUNK_CHARS characters. In the captioned format the first field of a report line
// is widened to 16 columns when it is 9 to 13 characters long and a line that starts with a tab
// gets 16 leading blanks; the tabs left, and those of the other formats, which keep the chunk, go
// to the printer as they are: it sets them at every eighth column, the report's tab stops.
// The line end (CR LF) is never drawn. Returns the length of `line`; `*atLineStart` tells on
// entry whether the chunk begins a report line and on return whether the next one does.
int BuildPrintLine(const char* chunk, ReportFormat format, platform::BOOL* atLineStart, char* line);
