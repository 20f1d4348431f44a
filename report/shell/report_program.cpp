#include "shell/report_program.h"

COMMANDLINEOPTIONS CommandLineOptions{-1, 0, 0, 0};

platform::HINSTANCE ProgramInstance;
platform::HWND MainWindow;
platform::HWND ReportDialog;
platform::HWND PrintProgressDialog;

void ResetCommandLineOptions() {
    CommandLineOptions.requestedSeries = -1;
    CommandLineOptions.seriesFixed = 0;
    CommandLineOptions.settingsReadOnly = 0;
    CommandLineOptions.secondInstanceAllowed = 0;
}
