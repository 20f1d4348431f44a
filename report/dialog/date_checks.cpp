/*
 * Turns what the report dialog's date controls hold into the first and last date of ReportRequest,
 * then asks the user about a period that looks doubtful. Month lists and typed dates are two
 * separate ways in, and both store month, day and four-digit year. The checks read those fields,
 * so one of the two must have filled them first. ScanRangeAgainstData just sets flags, while the
 * Ask functions show a box and return TRUE when the user agrees.
 */
#include "dialog/date_checks.h"

#include <cstdlib>

#include "dialog/report_dates.h"
#include "resources/report_ids.h"
#include "store/report_request.h"

using namespace platform;

namespace {

// A month label is read from at most this many characters.
constexpr int MONTH_LABEL_READ = 20;

// CB_GETLBTEXTLEN does not count the NUL, so a text of up to 19 characters fits label. With no
// selection, or with a longer text, label stays empty and MonthFromLabel yields month 0 and year
// 2000.
void SelectedMonth(HWND dialog, int id, int* month, int* year) {
    char label[MONTH_LABEL_READ] = "";
    LRESULT index = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    if (index != CB_ERR && SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN,
                                              static_cast<WPARAM>(index), 0) < MONTH_LABEL_READ) {
        SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(label));
    }
    MonthFromLabel(label, month, year);
}

// The three outputs are written after the text has passed ParseTypedDate, so a refused date leaves
// the caller's fields as they were.
BOOL ReadTypedDate(HWND dialog, int id, bool first, std::int16_t* month, std::int16_t* day,
                   std::int16_t* year) {
    char text[TYPED_DATE_CHARS + 1] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    int m = 0, d = 0, y = 0;
    TypedDateCheck check = ParseTypedDate(text, &m, &d, &y);
    if (check != TypedDateCheck::Valid) {
        MessageBox(dialog, TypedDateWarning(check, first), ReportWindowTitle,
                   MB_OK | MB_ICONEXCLAMATION);
        // The user corrects the refused date: it gets the focus, selected to be typed over.
        SetFocus(GetDlgItem(dialog, id));
        SendDlgItemMessage(dialog, id, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        return FALSE;
    }
    *month = static_cast<std::int16_t>(m);
    *day = static_cast<std::int16_t>(d);
    *year = static_cast<std::int16_t>(y);
    return TRUE;
}

// A key such as "200503" becomes the number 200503, the form ScanRange compares. A text too long
// for the buffer is not fetched and counts as 0.
long MonthKeyValue(HWND dialog, LRESULT index) {
    char key[16] = "";
    if (SendDlgItemMessage(dialog, IDC_MONTH_KEYS, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) <
        static_cast<LRESULT>(sizeof key)) {
        SendDlgItemMessage(dialog, IDC_MONTH_KEYS, LB_GETTEXT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(key));
    }
    return std::strtol(key, nullptr, 10);
}

}  // namespace

void TakeMonthListPeriod(HWND dialog) {
    REPORTREQUEST& r = ReportRequest;
    int month = 0, year = 0;
    SelectedMonth(dialog, IDC_LAST_MONTH, &month, &year);
    r.lastMonth = static_cast<std::int16_t>(month);
    r.lastYear = static_cast<std::int16_t>(year);
    if (r.period == ReportPeriod::MultipleMonths) {
        SelectedMonth(dialog, IDC_FIRST_MONTH, &month, &year);
        r.firstMonth = static_cast<std::int16_t>(month);
        r.firstYear = static_cast<std::int16_t>(year);
    } else {
        r.firstMonth = r.lastMonth;
        r.firstYear = r.lastYear;
    }
    r.firstDay = 1;
    r.lastDay = static_cast<std::int16_t>(DaysInMonth(r.lastMonth, r.lastYear));
}

BOOL ReadTypedDates(HWND dialog) {
    REPORTREQUEST& r = ReportRequest;
    // The && stops at a refused first date, so one call shows at most one warning. A good first
    // date is already stored when the second is refused.
    return ReadTypedDate(dialog, IDC_FIRST_DAY, true, &r.firstMonth, &r.firstDay, &r.firstYear) &&
           ReadTypedDate(dialog, IDC_LAST_DAY, false, &r.lastMonth, &r.lastDay, &r.lastYear);
}

BOOL AskReversedPeriod(HWND dialog) {
    char text[QUESTION_SIZE];
    FormatReversedPeriodQuestion(ReportRequest, text, sizeof text);
    if (MessageBox(dialog, text, ReportWindowTitle, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return FALSE;
    }
    SwapPeriodEnds(&ReportRequest);
    return TRUE;
}

void ScanRangeAgainstData(HWND dialog) {
    LRESULT count = SendDlgItemMessage(dialog, IDC_MONTH_KEYS, LB_GETCOUNT, 0, 0);
    // Without data months there is nothing to compare, and the request's flags keep their values.
    if (count <= 0) {
        return;
    }
    // The hidden list is sorted by key, so entry 0 is the earliest month and the last entry the
    // latest.
    ScanRange(MonthKeyValue(dialog, 0), MonthKeyValue(dialog, count - 1), &ReportRequest);
}

BOOL AskMissingMonths(HWND dialog) {
    char text[QUESTION_SIZE];
    FormatMissingMonthsQuestion(ReportRequest, text, sizeof text);
    if (MessageBox(dialog, text, ReportWindowTitle, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return FALSE;
    }
    ReportRequest.missingMonthsAccepted = 1;
    return TRUE;
}

BOOL AskFarOffDates(HWND dialog) {
    // No is the default button, so pressing Enter turns the period down.
    return MessageBox(dialog,
                      "The starting date you selected is at least a year before your earliest "
                      "saved data, and/or the ending date is at least a year after your latest "
                      "saved data.  That's a lot of paper or disk space for a bunch of zeros.\r\n\n"
                      "Are you really sure you want to create a report with these dates?",
                      ReportWindowTitle, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}
