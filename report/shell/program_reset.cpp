#include "shell/program_reset.h"

#include "dialog/series_catalogue.h"
#include "platform/backend.h"
#include "shell/report_program.h"
#include "store/report_request.h"

void ResetReportProgram() {
    platform::ResetCoreState();
    ReportRequest = REPORTREQUEST{};
    ResetCommandLineOptions();
    buttonsSeries = -1;
    defaultSeriesHidden = 0;
    currentSeriesFound = 0;
    MainWindow = platform::HWND{};
    ReportDialog = platform::HWND{};
    PrintProgressDialog = platform::HWND{};
}
