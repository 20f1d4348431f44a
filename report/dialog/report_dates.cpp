/*
 * Holds the date arithmetic and texts behind the report dialog, working on plain values and a
 * request passed in, without touching a window. File names become month keys, keys become labels,
 * and a selected label is read back into month and year; typed dates take their own path through
 * ParseTypedDate. Both paths widen two-digit years with FourDigitYear, so they agree on the
 * century. The period functions then compare, swap or describe the two ends of a request.
 */
#include "dialog/report_dates.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of the digits at the start of text, like atoi without a sign; large values are held
// back at a bound well above any valid part.
int LeadingNumber(const char* text) {
    // Once value reaches 100000 further digits are skipped, so "1234567" gives 123456 and no int
    // can overflow. Text without a leading digit gives 0, which the callers treat as a missing
    // part.
    int value = 0;
    for (; IsDigit(*text); ++text) {
        if (value < 100000) {
            value = value * 10 + (*text - '0');
        }
    }
    return value;
}

// The first index is the edit, 0 for "First Day" and 1 for "Last Day"; the second is the reason.
// TypedDateWarning picks entries by literal index, so the order here must match its cases.
const char* const DateWarnings[2][3] = {
    {
        "The date entered in \"First Day\" contains invalid characters.  Please reenter.",
        "The date entered in \"First Day\" is not in a recognizable \"month/day/year\" format.  "
        "Please reenter.",
        "The date entered in \"First Day\" is invalid (not that many days in the month).  Please "
        "reenter.",
    },
    {
        "The date entered in \"Last Day\" contains invalid characters.  Please reenter.",
        "The date entered in \"Last Day\" is not in a recognizable \"month/day/year\" format.  "
        "Please reenter.",
        "The date entered in \"Last Day\" is invalid (not that many days in the month).  Please "
        "reenter.",
    },
};

}  // namespace

int FourDigitYear(int twoDigitYear) {
    int year = 1900 + twoDigitYear;
    // 89 first becomes 1989, lies below 1990 and moves to 2089; 90 stays 1990.
    return year < 1990 ? year + 100 : year;
}

int TwoDigitYear(int fourDigitYear) {
    int year = fourDigitYear - 1900;
    return year >= 100 ? year - 100 : year;
}

void DefaultMonthLabel(int todayYear, int todayMonth, char label[MONTH_LABEL_SIZE]) {
    int month = todayMonth - 1;
    int year = todayYear;
    // January steps back into the previous year: 1/2005 gives "     12 / 04".
    if (month < 1) {
        month = 12;
        --year;
    }
    // The label has room for two year digits; the century never shows.
    std::snprintf(label, MONTH_LABEL_SIZE, "     %02d / %02d", month % 100,
                  ((TwoDigitYear(year) % 100) + 100) % 100);
}

bool MonthKeyFromFileName(const char* fileName, char key[MONTH_KEY_SIZE]) {
    const char* dot = std::strchr(fileName, '.');
    // Exactly eight characters before the first dot put the year at positions 4 and 5 and the
    // month at 6 and 7. The series digits and the extension are not checked here.
    if (dot == nullptr || dot - fileName != 8) {
        return false;
    }
    for (int i = 4; i < 8; ++i) {
        if (!IsDigit(fileName[i])) {
            return false;
        }
    }
    int month = (fileName[6] - '0') * 10 + (fileName[7] - '0');
    if (month < 1 || month > 12) {
        return false;
    }
    // "s0010503.dat" gives "200503" and "s0019512.dat" gives "199512". A year starting with 9
    // belongs to the 1900s, the same split as in FourDigitYear.
    std::snprintf(key, MONTH_KEY_SIZE, "%s%.4s", fileName[4] == '9' ? "19" : "20", fileName + 4);
    return true;
}

void MonthLabelFromKey(const char* key, char label[MONTH_LABEL_SIZE]) {
    // "200503" becomes "     03 / 05". The century is dropped, and MonthFromLabel restores it.
    std::snprintf(label, MONTH_LABEL_SIZE, "     %.2s / %.2s", key + 4, key + 2);
}

// Relies on the fixed label layout: month digits at offset 5, year digits at offset 10. The length
// tests keep a short or empty label from being read past its end.
void MonthFromLabel(const char* label, int* month, int* year) {
    std::size_t length = std::strlen(label);
    *month = length > 5 ? LeadingNumber(label + 5) : 0;
    *year = FourDigitYear(length > 10 ? LeadingNumber(label + 10) : 0);
}

// The outputs are filled as the parts are read, so after a refusal some may already have changed;
// use them only on Valid. Empty text passes the character test but gives month 0 and is
// NotRecognizable.
TypedDateCheck ParseTypedDate(const char* text, int* month, int* day, int* year) {
    char date[TYPED_DATE_CHARS + 1];
    std::snprintf(date, sizeof date, "%s", text);
    for (const char* p = date; *p != '\0'; ++p) {
        if (!IsDigit(*p) && *p != '/') {
            return TypedDateCheck::InvalidCharacters;
        }
    }
    *month = LeadingNumber(date);
    if (*month < 1 || *month > 12) {
        return TypedDateCheck::NotRecognizable;
    }
    const char* firstSlash = std::strchr(date, '/');
    std::size_t monthLength =
        firstSlash ? static_cast<std::size_t>(firstSlash - date) : std::strlen(date);
    // The value alone would let "005/1/95" through as month 5; its three-character month is
    // refused here.
    if (monthLength < 1 || monthLength > 2 || firstSlash == nullptr) {
        return TypedDateCheck::NotRecognizable;
    }
    *day = LeadingNumber(firstSlash + 1);
    if (*day < 1) {
        return TypedDateCheck::NotRecognizable;
    }
    const char* secondSlash = std::strchr(firstSlash + 1, '/');
    if (secondSlash == nullptr) {
        return TypedDateCheck::NotRecognizable;
    }
    std::size_t dayLength = static_cast<std::size_t>(secondSlash - firstSlash - 1);
    if (dayLength < 1 || dayLength > 2) {
        return TypedDateCheck::NotRecognizable;
    }
    // A third part, as in 1/5/9/5, is no month/day/year date.
    if (std::strchr(secondSlash + 1, '/') != nullptr) {
        return TypedDateCheck::NotRecognizable;
    }
    int yearValue = LeadingNumber(secondSlash + 1);
    // Values above 99 are refused, so a year typed as 1995 fails. Leading zeros do not count, and
    // an empty year, as in "1/5/", reads as 0 and becomes 2000.
    if (1900 + yearValue > 1999) {
        return TypedDateCheck::NotRecognizable;
    }
    *year = FourDigitYear(yearValue);
    if (*day > DaysInMonth(*month, *year)) {
        return TypedDateCheck::TooManyDays;
    }
    return TypedDateCheck::Valid;
}

const char* TypedDateWarning(TypedDateCheck check, bool first) {
    int field = first ? 0 : 1;
    switch (check) {
        case TypedDateCheck::InvalidCharacters:
            return DateWarnings[field][0];
        case TypedDateCheck::NotRecognizable:
            return DateWarnings[field][1];
        case TypedDateCheck::TooManyDays:
            return DateWarnings[field][2];
        case TypedDateCheck::Valid:
            break;
    }
    return "";
}

// Equal dates are not reversed, so a one-day period passes.
bool FirstDateIsLater(const REPORTREQUEST& r) {
    if (r.firstYear != r.lastYear) {
        return r.firstYear > r.lastYear;
    }
    if (r.firstMonth != r.lastMonth) {
        return r.firstMonth > r.lastMonth;
    }
    return r.firstDay > r.lastDay;
}

void SwapPeriodEnds(REPORTREQUEST* r) {
    std::swap(r->firstMonth, r->lastMonth);
    std::swap(r->firstYear, r->lastYear);
    // Month periods run over whole months, so the days are derived anew, not swapped. March to
    // January 2005 is stored as 3/1 to 1/31; swapping the days too would give 1/31 to 3/1 instead
    // of 1/1 to 3/31. lastDay needs the months already swapped.
    if (r->period == ReportPeriod::MultipleMonths) {
        r->firstDay = 1;
        r->lastDay = static_cast<std::int16_t>(DaysInMonth(r->lastMonth, r->lastYear));
    } else {
        std::swap(r->firstDay, r->lastDay);
    }
}

// Compares the two ends only, so a gap between months with data goes unnoticed. Flags are set here
// but not cleared; the caller must start from cleared ones.
void ScanRange(long earliest, long latest, REPORTREQUEST* r) {
    long first = static_cast<long>(r->firstYear) * 100 + r->firstMonth;
    long last = static_cast<long>(r->lastYear) * 100 + r->lastMonth;
    if (first < earliest) {
        r->missingMonths = 1;
        // In YYYYMM form 100 is one year. With earliest 200503, a first month of 200403 sets just
        // missingMonths, while 200402 sets farOffDates too. Both flags are then set, so the other
        // end need not be looked at.
        if (first < earliest - 100) {
            r->farOffDates = 1;
            return;
        }
    }
    if (last > latest) {
        r->missingMonths = 1;
        if (last > latest + 100) {
            r->farOffDates = 1;
        }
    }
}

// Must run before SwapPeriodEnds: it quotes the period as chosen and then offers the ends the
// other way round.
void FormatReversedPeriodQuestion(const REPORTREQUEST& r, char* text, int size) {
    std::size_t n = static_cast<std::size_t>(size);
    if (r.period == ReportPeriod::MultipleMonths) {
        std::snprintf(text, n,
                      "In the dates selected for your report, \"%d/%d to %d/%d\", the First Month "
                      "is later than the Last Month.\r\n\nPrepare a report for %d/%d - %d/%d ?",
                      r.firstMonth, r.firstYear, r.lastMonth, r.lastYear, r.lastMonth, r.lastYear,
                      r.firstMonth, r.firstYear);
    } else {
        std::snprintf(text, n,
                      "In the dates selected for your report, \"%d/%d/%d to %d/%d/%d\", the First "
                      "Day is later than the Last Day.\r\n\nPrepare a report for %d/%d/%d - "
                      "%d/%d/%d ?",
                      r.firstMonth, r.firstDay, r.firstYear, r.lastMonth, r.lastDay, r.lastYear,
                      r.lastMonth, r.lastDay, r.lastYear, r.firstMonth, r.firstDay, r.firstYear);
    }
}

void FormatMissingMonthsQuestion(const REPORTREQUEST& r, char* text, int size) {
    char period[64];
    if (r.period == ReportPeriod::DateRange) {
        std::snprintf(period, sizeof period, "%d/%d/%d  -  %d/%d/%d", r.firstMonth, r.firstDay,
                      TwoDigitYear(r.firstYear), r.lastMonth, r.lastDay, TwoDigitYear(r.lastYear));
    } else {
        std::snprintf(period, sizeof period, "%d/%d  -  %d/%d", r.firstMonth,
                      TwoDigitYear(r.firstYear), r.lastMonth, TwoDigitYear(r.lastYear));
    }
    std::snprintf(text, static_cast<std::size_t>(size),
                  "The date range you selected,\r\n       %s,\r\nincludes one or more months for "
                  "which there are no saved statistics in the selected Statistics Series.\r\n\n"
                  "Prepare a report with statistics set at zero for all missing dates?",
                  period);
}
