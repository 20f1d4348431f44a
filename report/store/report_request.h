// The report program's one record of the dialog's choices and of the current run's flags. It is
// filled by the report dialog and its run sequence and read by the generators and the outputs.
#pragma once

#include <cstdint>

// The report program's window title, also the caption of its message boxes.
constexpr char ReportWindowTitle[] = "Tallimo  -  Create Report";

enum class ReportPeriod : std::int16_t {
    OneMonth = 1,
    MultipleMonths = 2,
    DateRange = 3,  // the radio button "Other"
};

enum class ReportFormat : std::int16_t {
    Captioned = 1,
    CommaSeparated = 2,
    TabSeparated = 3,
};

constexpr int SERIES_DIGITS_SIZE = 4;  // "000" to "999" and the NUL
constexpr int SERIES_TITLE_SIZE = 40;  // at most 39 characters
// "Statistics for ", the longest period stamp (19), six blanks and a 39-character title.
constexpr int REPORT_HEADING_SIZE = 128;

// All 16-bit fields are 1 or 0 unless their comment says otherwise.
struct REPORTREQUEST {
    std::int16_t seriesNumber;  // 0 to 999; 0 is the default series
    char seriesDigits[SERIES_DIGITS_SIZE];
    char seriesTitle[SERIES_TITLE_SIZE];  // the series list's selected line as shown
    ReportPeriod period;
    // The period, both ends included: months 1 to 12, four-digit years.
    std::int16_t firstDay, firstMonth, firstYear;
    std::int16_t lastDay, lastMonth, lastYear;
    std::int16_t includePeriodTotal;
    std::int16_t includeDaily;
    std::int16_t includeMonthlyTotals;  // 0 unless period is MultipleMonths
    std::int16_t totalsFirst;           // totals before the daily figures
    std::int16_t categoryPerColumn;     // 1: column layout, 0: row layout
    ReportFormat format;
    char separator;  // ',' for CommaSeparated, a tab otherwise
    std::int16_t toFile, toPrinter, toNotepad, toClipboard;
    std::int16_t truncateCaptions;  // cut captions to 7 characters in the column layout
    std::int16_t missingMonths;     // a month of the period has no month data file
    std::int16_t missingMonthsAccepted;
    std::int16_t farOffDates;
    char reportHeading[REPORT_HEADING_SIZE];  // "Statistics for ", completed by the generator
};

extern REPORTREQUEST ReportRequest;

// 31, 30, or for February 29 in a year divisible by 4, else 28; 0 for a month outside 1 to 12.
int DaysInMonth(int month, int year);
