/*
 * Switches the report dialog between its three period modes by storing the mode in ReportRequest
 * and showing or hiding controls to match. Controls are hidden, not emptied, which is why their
 * contents survive a switch.
 */
#include "dialog/period_modes.h"

#include "resources/report_ids.h"

using namespace platform;

namespace {

void Show(HWND dialog, int id, bool visible) {
    ShowWindow(GetDlgItem(dialog, id), visible ? SW_SHOW : SW_HIDE);
}

}  // namespace

void ShowPeriodMode(HWND dialog, ReportPeriod period) {
    ReportRequest.period = period;
    bool multiple = period == ReportPeriod::MultipleMonths;
    bool range = period == ReportPeriod::DateRange;
    Show(dialog, IDC_MONTHLY_TOTALS, multiple);
    Show(dialog, IDC_FIRST_DAY, range);
    Show(dialog, IDC_LAST_DAY, range);
    Show(dialog, IDC_FIRST_MONTH, multiple);
    Show(dialog, IDC_LAST_MONTH, !range);
    if (multiple) {
        SetDlgItemText(dialog, IDC_FIRST_LABEL, "First Month");
        SetDlgItemText(dialog, IDC_LAST_LABEL, "Last Month");
    } else if (range) {
        SetDlgItemText(dialog, IDC_FIRST_LABEL, "   First Day");
        SetDlgItemText(dialog, IDC_LAST_LABEL, " Last Day");
    }
    // One-month mode hides both labels, so their old text may stay; the other two modes have just
    // set theirs. IDC_LAST_MONTH serves one-month and multiple-month mode alike.
    Show(dialog, IDC_FIRST_LABEL, multiple || range);
    Show(dialog, IDC_LAST_LABEL, multiple || range);
    Show(dialog, IDC_ONE_MONTH_LABEL, period == ReportPeriod::OneMonth);
    SetDlgItemText(dialog, IDC_HINT, range ? " Enter dates in numerical  mm/dd/yy  format." : " ");
}
