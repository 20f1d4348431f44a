// The progress dialog "Printing report ..." (dialog 100) with its Cancel button, the abort
// procedure that keeps messages flowing while the printer works, and the clean-up shared by
// every way out of a print job.
#pragma once

#include "platform/gdi.h"
#include "platform/win.h"

// TRUE once the user cancelled printing, and whenever the progress dialog has been destroyed.
// PrintReport clears it before the Print dialog; the print loop reads it after every chunk.
extern platform::BOOL PrintCancelled;

// Creates dialog 100 owned by `owner` (the main window) into PrintProgressDialog and shows it.
// FALSE after telling the user that it could not be created.
platform::BOOL ShowPrintProgress(platform::HWND owner);

platform::BOOL FND_ABORTDLGPROC(platform::HWND dialog, platform::UINT message,
                                platform::WPARAM wParam, platform::LPARAM lParam);

// Empties the message queue (the progress dialog first), then TRUE to go on printing or FALSE
// once printing was cancelled.
platform::BOOL FNABORTPROC(platform::HDC dc, int code);

// Closes ReportStream, enables the main window and gives it the focus, destroys the progress
// dialog, releases the abort procedure's instance and deletes the printer device context.
void EndPrinting(platform::HWND mainWindow, platform::ABORTPROC abortProc, platform::HDC dc);
