// The report program's program-wide state: the instance, its windows and the command-line options.
// Set by start-up and read by the dialog and the outputs.
#pragma once

#include <cstdint>

#include "platform/win.h"

// The main window's class name.
constexpr char ReportClassName[] = "tallorep";

// The options of the command line, reset at start-up and then filled by ReadCommandLine.
struct COMMANDLINEOPTIONS {
    std::int16_t requestedSeries;        // series to preselect; -1 when none was given
    std::int16_t seriesFixed;            // /r: the series cannot be changed in the dialog
    std::int16_t settingsReadOnly;       // /I: report.ini is read but never written
    std::int16_t secondInstanceAllowed;  // /P: the single-copy test is skipped
};

extern COMMANDLINEOPTIONS CommandLineOptions;

// The layer has a function of the same name: code that uses namespace platform writes
// ::ProgramInstance.
extern platform::HINSTANCE ProgramInstance;
extern platform::HWND MainWindow;
// The report dialog; none once it has been destroyed.
extern platform::HWND ReportDialog;
// The printing progress dialog while a report is being printed, else none. The message loop
// offers it every message first.
extern platform::HWND PrintProgressDialog;

void ResetCommandLineOptions();
