// Control identifiers of the report program's dialog templates.
#pragma once

// Dialog 200, the report dialog.
constexpr char ReportDialogTemplate[] = "200";
constexpr int IDC_OK = 1;
constexpr int IDC_EXIT = 270;
constexpr int IDC_HELP = 113;
constexpr int IDC_ONE_MONTH = 111;
constexpr int IDC_MULTIPLE_MONTHS = 114;
constexpr int IDC_OTHER_PERIOD = 115;
constexpr int IDC_SERIES_LIST = 127;
constexpr int IDC_SERIES_NOTE_1 = 371;  // also the fixed series text of /r
constexpr int IDC_SERIES_NOTE_2 = 372;
constexpr int IDC_PERIOD_TOTAL = 117;
constexpr int IDC_DAILY = 116;
constexpr int IDC_MONTHLY_TOTALS = 119;
constexpr int IDC_FIRST_LABEL = 521;
constexpr int IDC_FIRST_MONTH = 110;
constexpr int IDC_LAST_LABEL = 525;
constexpr int IDC_LAST_MONTH = 130;  // the month of a one-month report, the last month otherwise
constexpr int IDC_HINT = 528;
constexpr int IDC_FIRST_DAY = 128;
constexpr int IDC_LAST_DAY = 129;
constexpr int IDC_TOTALS_FIRST = 123;
constexpr int IDC_TOTALS_LAST = 124;
constexpr int IDC_CATEGORY_COLUMN = 121;
constexpr int IDC_CATEGORY_ROW = 122;
constexpr int IDC_TO_FILE = 105;
constexpr int IDC_TO_PRINTER = 134;
constexpr int IDC_TO_NOTEPAD = 107;
constexpr int IDC_TO_CLIPBOARD = 108;
constexpr int IDC_CAPTIONED = 101;
constexpr int IDC_COMMA_SEPARATED = 103;
constexpr int IDC_TAB_SEPARATED = 104;
constexpr int IDC_MONTH_KEYS = 133;  // hidden: the MonthKey of every data month, sorted
constexpr int IDC_ONE_MONTH_LABEL = 633;

// Dialog 100, the printing progress dialog.
constexpr char PrintProgressTemplate[] = "100";
constexpr int IDC_PRINT_CANCEL = 101;

// The reduced Print dialog; its controls carry the common Print dialog's own identifiers.
constexpr char PrintDialogTemplate[] = "D_COMPRN";

// The program's icon.
constexpr char ReportIconName[] = "TALLO";
