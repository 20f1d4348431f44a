// Statistics files another program holds: the counting program keeps a month file, a series
// definition or tallo.ini to itself for the moment it saves it. Such a file is waited for a
// little (FileOpenWaiting); one still held after that is in use, not missing, and the user is
// told so instead of being shown zeros or a list without it.
#pragma once

#include "platform/dos.h"
#include "platform/win.h"

constexpr char FileInUseAtRunText[] =
    "Can't create report.  The file %s is in use by another program.\r\n\nPlease try again in a "
    "moment.";
constexpr char FileInUseAtStartText[] =
    "The file %s is in use by another program.\r\n\nThe series list is made without it; start "
    "the report program again in a moment to see it whole.";

// Opens the file for binary reading, waiting while another program holds it. nullptr when it
// cannot be opened; when it is still in use then, the warning `text` (one of the two above) is
// shown first, owned by `owner`, with the file's name in it.
platform::DosFile* OpenStatisticsFile(platform::HWND owner, const char* fileName, const char* text);

// The warning alone.
void TellFileInUse(platform::HWND owner, const char* fileName, const char* text);
