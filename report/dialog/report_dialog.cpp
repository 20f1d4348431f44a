/*
 * Sets up the report dialog and handles its messages, keeping ReportRequest in step with the
 * option buttons. Initialization lays down defaults in both the controls and the request, fills
 * the month lists, and then lets stored settings replace the defaults. Afterwards a format, layout
 * or period click updates the request at once, while the OK button hands over to RunReport.
 * Closing the dialog or choosing Exit destroys the main window.
 */
#include "dialog/report_dialog.h"

#include <cstring>

#include "dialog/month_lists.h"
#include "dialog/period_modes.h"
#include "dialog/report_settings.h"
#include "dialog/run_report.h"
#include "dialog/series_catalogue.h"
#include "resources/report_ids.h"
#include "shell/report_program.h"
#include "store/report_request.h"

using namespace platform;

namespace {

// The typed dates have room for mm/dd/yy.
constexpr int TYPED_DATE_LIMIT = 8;

void Hide(HWND dialog, int id) {
    ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
}

// RDW_UPDATENOW paints before the call returns instead of waiting for a later WM_PAINT.
void Repaint(HWND dialog) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace

void InitReportDialog(HWND dialog) {
    REPORTREQUEST& r = ReportRequest;
    InitSeriesCatalogue(dialog);
    // InitSeriesCatalogue can end with the dialog destroyed, so the handle must be tested before
    // the controls are used.
    if (!IsWindow(dialog)) {
        return;  // the series named on the command line does not exist: the program ends
    }
    for (int id : {IDC_MONTHLY_TOTALS, IDC_FIRST_DAY, IDC_LAST_DAY, IDC_FIRST_MONTH,
                   IDC_FIRST_LABEL, IDC_LAST_LABEL}) {
        Hide(dialog, id);
    }

    CheckDlgButton(dialog, IDC_ONE_MONTH, BST_CHECKED);
    // Set directly, without ShowPeriodMode: the loop above has already hidden the controls that
    // one-month mode does not use, and the month list IDC_LAST_MONTH is left alone.
    r.period = ReportPeriod::OneMonth;
    CheckDlgButton(dialog, IDC_PERIOD_TOTAL, BST_CHECKED);
    CheckDlgButton(dialog, IDC_TO_FILE, BST_CHECKED);
    CheckDlgButton(dialog, IDC_TOTALS_FIRST, BST_CHECKED);
    r.totalsFirst = 1;
    CheckDlgButton(dialog, IDC_CATEGORY_COLUMN, BST_CHECKED);
    r.categoryPerColumn = 1;
    CheckDlgButton(dialog, IDC_CAPTIONED, BST_CHECKED);
    r.format = ReportFormat::Captioned;

    // Must come before FillMonthLists, which looks for this label to preselect a month.
    ComputeDefaultMonthLabel();
    // The lists are filled by series digits, so without a current series "000" stands in. The
    // copied size includes the NUL.
    if (currentSeriesFound == 0) {
        std::memcpy(r.seriesDigits, "000", sizeof "000");
    }
    FillMonthLists(dialog, r.seriesDigits);

    SendDlgItemMessage(dialog, IDC_FIRST_DAY, EM_LIMITTEXT, TYPED_DATE_LIMIT, 0);
    SendDlgItemMessage(dialog, IDC_LAST_DAY, EM_LIMITTEXT, TYPED_DATE_LIMIT, 0);

    // Runs after the defaults and the list fill, so that stored settings have the last word; when
    // none are read, the defaults stand.
    if (ReadReportSettings()) {
        KeepSettingsInSet(&r);
        ApplyReportSettings(dialog);
    }
    if (CommandLineOptions.seriesFixed == 1) {
        ShowFixedSeries(dialog);
    }
}

// TRUE marks a message as handled and FALSE leaves it to the default processing. The control id is
// taken from the whole of wParam and the notification code from the high word of lParam, so both
// must arrive packed that way.
BOOL FND_REPORTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    REPORTREQUEST& r = ReportRequest;
    switch (message) {
        case WM_INITDIALOG:
            InitReportDialog(dialog);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_OK:
                    return RunReport(dialog);
                case IDC_CAPTIONED:
                    r.format = ReportFormat::Captioned;
                    return TRUE;
                case IDC_COMMA_SEPARATED:
                    r.format = ReportFormat::CommaSeparated;
                    return TRUE;
                case IDC_TAB_SEPARATED:
                    r.format = ReportFormat::TabSeparated;
                    return TRUE;
                case IDC_CATEGORY_COLUMN:
                    r.categoryPerColumn = 1;
                    return TRUE;
                case IDC_CATEGORY_ROW:
                    r.categoryPerColumn = 0;
                    return TRUE;
                case IDC_TOTALS_FIRST:
                    r.totalsFirst = 1;
                    return TRUE;
                case IDC_TOTALS_LAST:
                    r.totalsFirst = 0;
                    return TRUE;
                case IDC_ONE_MONTH:
                    ShowPeriodMode(dialog, ReportPeriod::OneMonth);
                    return TRUE;
                case IDC_MULTIPLE_MONTHS:
                    ShowPeriodMode(dialog, ReportPeriod::MultipleMonths);
                    return TRUE;
                case IDC_OTHER_PERIOD:
                    ShowPeriodMode(dialog, ReportPeriod::DateRange);
                    return TRUE;
                // These clicks are accepted without changing the request here.
                case IDC_TO_FILE:
                case IDC_TO_NOTEPAD:
                case IDC_TO_CLIPBOARD:
                case IDC_DAILY:
                case IDC_PERIOD_TOTAL:
                case IDC_MONTHLY_TOTALS:
                case IDC_MONTH_KEYS:
                case IDC_TO_PRINTER:
                    return TRUE;
                case IDC_FIRST_MONTH:
                case IDC_LAST_MONTH:
                    // The combo box is marked for repainting without erasing its background;
                    // Repaint then redraws the dialog immediately.
                    InvalidateRect(GetDlgItem(dialog, wParam), nullptr, FALSE);
                    Repaint(dialog);
                    return TRUE;
                case IDC_SERIES_LIST:
                    // A combo box sends several notifications under this id; just a changed
                    // selection switches the series, and the others only cause a repaint.
                    if (HIWORD(lParam) == CBN_SELCHANGE) {
                        return ChooseSeries(dialog);
                    }
                    Repaint(dialog);
                    return TRUE;
                case IDC_HELP:
                    WinHelp(dialog, "tallo.hlp", HELP_CONTEXT, 500);
                    return FALSE;
                case IDC_EXIT:
                    DestroyWindow(MainWindow);
                    return FALSE;
            }
            return FALSE;

        case WM_SYSCOMMAND:
            // Windows uses the low four bits of a WM_SYSCOMMAND wParam internally, so they are
            // masked off before the comparison.
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                DestroyWindow(MainWindow);
            }
            return FALSE;

        case WM_DESTROY:
            // Clears the global handle so that it does not go on naming a destroyed window.
            ReportDialog = HWND{};
            return TRUE;
    }
    return FALSE;
}
