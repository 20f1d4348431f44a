/*
 * Turns the state of the dialog into a finished report in one pass. RunReport collects the
 * controls into the shared ReportRequest, checking and asking on the way, then saves the choices
 * and starts the column or the row generator. The chosen outputs follow, and the report files are
 * removed last. A failed check or a refused question returns FALSE at once, so the order of the
 * steps decides which message the user sees first and whether the choices were saved.
 */
#include "dialog/run_report.h"

#include <cstdio>

#include "dialog/date_checks.h"
#include "dialog/report_dates.h"
#include "dialog/report_settings.h"
#include "generator/column_report.h"
#include "generator/row_report.h"
#include "output/outputs.h"
#include "output/report_files.h"
#include "resources/report_ids.h"
#include "store/report_request.h"
#include "store/series_definition.h"

using namespace platform;

namespace {

const char NoDataText[] =
    "Can't create report.  There are no saved statistics in the selected series.\r\n\nAre you sure "
    "you selected the right Statistics Series?\r\n\n(If you do have saved statistics in this "
    "series, the data files must be in another directory.  See README.TXT for details.)";
const char NoOutputText[] =
    "To create a report you must choose at least one form of output.\n\n\rCheck one or more items "
    "in the \"Report Output\" box.";
const char NoContentsText[] =
    "You have not chosen any statistics, daily or totals, to include in the report.\n\n\rCheck one "
    "or more items in the \"Include in Report\" box.";
const char TruncateCaptionsText[] =
    "One or more of your Button Captions is too long to fit in a tab sized column width of 8 "
    "characters.\r\n\nDo you want them truncated to 7 characters?\r\n\nChoose YES for proper "
    "alignment in standard text formats like Notepad's.  Choose NO if your format has longer tab "
    "sizes, or you prefer to edit it yourself.";

// Gives the 1 or 0 that the ReportRequest fields hold; a state other than checked counts as 0.
std::int16_t Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
}

void Warn(HWND dialog, const char* text, UINT icon) {
    MessageBox(dialog, text, ReportWindowTitle, MB_OK | icon);
}

void TakeSeriesTitle(HWND dialog) {
    REPORTREQUEST& r = ReportRequest;
    // Emptied first, so that the early returns below do not leave the title of an earlier run.
    r.seriesTitle[0] = '\0';
    LRESULT index = SendDlgItemMessage(dialog, IDC_SERIES_LIST, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) {
        return;
    }
    char line[128] = "";
    // CB_GETLBTEXT takes no buffer size, so the length is asked beforehand: 127 characters and the
    // closing zero still fit, while a line of 128 leaves the title empty.
    if (SendDlgItemMessage(dialog, IDC_SERIES_LIST, CB_GETLBTEXTLEN, static_cast<WPARAM>(index),
                           0) >= static_cast<LRESULT>(sizeof line)) {
        return;
    }
    SendDlgItemMessage(dialog, IDC_SERIES_LIST, CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(line));
    // At most 39 characters are kept. "Series 012:  " takes 13 of them, which leaves 26 for the
    // name.
    std::snprintf(r.seriesTitle, sizeof r.seriesTitle, "%.39s", line);
}

}  // namespace

BOOL RunReport(HWND dialog) {
    REPORTREQUEST& r = ReportRequest;
    MakeReportFileNames();
    // A captioned report shares the tab with the tab separated format, which is why the caption
    // question below speaks of tab sized columns.
    r.separator = r.format == ReportFormat::CommaSeparated ? ',' : '\t';
    // ReportRequest outlives a run, so its flags start afresh: a missingMonthsAccepted left at 1
    // would suppress the question after the next report is written.
    r.truncateCaptions = 0;
    r.missingMonths = 0;
    r.farOffDates = 0;
    r.missingMonthsAccepted = 0;

    // No month data files: the month lists are empty, in every period mode.
    if (SendDlgItemMessage(dialog, IDC_FIRST_MONTH, CB_GETCURSEL, 0, 0) == CB_ERR) {
        Warn(dialog, NoDataText, MB_ICONEXCLAMATION);
        return FALSE;
    }

    std::snprintf(r.reportHeading, sizeof r.reportHeading, "%s", "Statistics for ");
    TakeSeriesTitle(dialog);

    if (r.period == ReportPeriod::DateRange) {
        if (!ReadTypedDates(dialog)) {
            return FALSE;
        }
    } else {
        TakeMonthListPeriod(dialog);
    }

    // The fields take the boxes' state even if the run stops just below; the settings file changes
    // only further down.
    r.toFile = Checked(dialog, IDC_TO_FILE);
    r.toNotepad = Checked(dialog, IDC_TO_NOTEPAD);
    r.toClipboard = Checked(dialog, IDC_TO_CLIPBOARD);
    r.toPrinter = Checked(dialog, IDC_TO_PRINTER);
    if (!r.toFile && !r.toNotepad && !r.toClipboard && !r.toPrinter) {
        Warn(dialog, NoOutputText, MB_ICONINFORMATION);
        return FALSE;
    }

    // "Each Monthly Total" counts only in the Multiple Months mode, where it is visible.
    r.includePeriodTotal = Checked(dialog, IDC_PERIOD_TOTAL);
    r.includeDaily = Checked(dialog, IDC_DAILY);
    r.includeMonthlyTotals = Checked(dialog, IDC_MONTHLY_TOTALS);
    // In the One Month mode a checked monthly box alone counts as no contents and brings up the
    // message.
    if (!r.includeDaily && !r.includePeriodTotal &&
        !(r.includeMonthlyTotals && r.period == ReportPeriod::MultipleMonths)) {
        Warn(dialog, NoContentsText, MB_ICONINFORMATION);
        return FALSE;
    }

    // The question comes only when the first date is later, and a single month is not tested at
    // all.
    if (r.period != ReportPeriod::OneMonth && FirstDateIsLater(r) && !AskReversedPeriod(dialog)) {
        return FALSE;
    }

    // Only typed dates are scanned before the report is written. Refusing either question ends the
    // run before the choices are saved.
    if (r.period == ReportPeriod::DateRange) {
        ScanRangeAgainstData(dialog);
        if (r.missingMonths && !AskMissingMonths(dialog)) {
            return FALSE;
        }
        if (r.farOffDates && !AskFarOffDates(dialog)) {
            return FALSE;
        }
    }

    if (!LoadSeriesDefinition(dialog)) {
        return FALSE;
    }
    // A monthly box that is checked in another mode is dropped before the save, so report.ini then
    // holds 0 for it.
    if (r.period != ReportPeriod::MultipleMonths) {
        r.includeMonthlyTotals = 0;
    }
    // The choices are saved before the report is generated, so a run given up later keeps them.
    WriteReportSettings();

    BOOL written;
    if (r.categoryPerColumn) {
        // The question is asked only for a captioned column report with a caption that is too
        // long. NO does not stop the run: truncateCaptions stays 0 and the report is written with
        // full captions.
        if (captionTooLong && r.format == ReportFormat::Captioned &&
            MessageBox(dialog, TruncateCaptionsText, ReportWindowTitle,
                       MB_YESNO | MB_ICONQUESTION) == IDYES) {
            r.truncateCaptions = 1;
        }
        written = WriteColumnReport(dialog);
    } else {
        written = WriteRowReport(dialog);
    }
    if (!written) {
        return FALSE;
    }

    // Months without data inside the period are found while the report is written.
    if (r.missingMonths && !r.missingMonthsAccepted && !AskMissingMonths(dialog)) {
        // The generator has already run at this point, so giving up has to remove its files as
        // well.
        RemoveReportFiles();
        return FALSE;
    }

    // The outputs do not exclude one another: each chosen one is called in this order, and the
    // files are removed only after the last.
    if (r.toClipboard) {
        CopyReportToClipboard(dialog);
    }
    if (r.toFile) {
        SaveReportToFile(dialog);
    }
    if (r.toPrinter) {
        PrintReport();
    }
    if (r.toNotepad) {
        OpenReportInNotepad();
    }
    RemoveReportFiles();
    return TRUE;
}
