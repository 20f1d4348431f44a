// The file output: the Save As dialog, then a copy of the ReportFile into the chosen file.
#pragma once

#include "platform/types.h"

constexpr int SAVE_FILE_NAME_SIZE = 128;  // the terminating zero included

// The full DOS path chosen in the last Save As dialog.
extern char SaveFileName[SAVE_FILE_NAME_SIZE];

// Shows the Save As dialog, opening in the current directory with "*.txt" in its name field.
// TRUE when the user chose a file (its path is then in fileName, SAVE_FILE_NAME_SIZE bytes);
// FALSE when the user cancelled, or after telling the user that the dialog failed.
platform::BOOL AskSaveFileName(platform::HWND dialog, char* fileName);
