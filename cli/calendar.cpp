/*
 * Turns the dates and months typed on the command line into Day values, or ends the command with a
 * usage error that names the option. The length and separators of the text choose the form, Digits
 * reads the fixed positions, and the range checks come after. A bad digit becomes -1, which those
 * checks reject along with real numbers out of range.
 */
#include "calendar.h"

#include <cstdio>

#include "command_error.h"
#include "dialog/report_dates.h"
#include "store/report_request.h"

namespace {

// The digits of text[from, from + count), or -1 when one of them is no digit.
int Digits(const std::string& text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

void CheckYear(int year, const std::string& text, const std::string& option) {
    if (year < kFirstYear || year > kLastYear) {
        UsageError("--" + option + " " + text +
                   ": the statistics files hold the years 1990 to 2089 only");
    }
}

}  // namespace

Day ParseDay(const std::string& text, const std::string& option) {
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        Day day{Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2)};
        // The month is checked before DaysInMonth is asked about it. 1994-02-30 fails here and
        // falls through to the error at the end.
        if (day.year >= 0 && day.month >= 1 && day.month <= 12 && day.day >= 1 &&
            day.day <= DaysInMonth(day.month, day.year)) {
            CheckYear(day.year, text, option);
            return day;
        }
    } else if (text.find('/') != std::string::npos && text.size() <= TYPED_DATE_CHARS) {
        Day day;
        if (ParseTypedDate(text.c_str(), &day.month, &day.day, &day.year) ==
            TypedDateCheck::Valid) {
            return day;
        }
    }
    UsageError("--" + option + " '" + text + "' is no date (YYYY-MM-DD or M/D/YY)");
}

Day ParseMonth(const std::string& text, const std::string& option) {
    Day month;
    if (text.size() == 7 && text[4] == '-') {
        month = {Digits(text, 0, 4), Digits(text, 5, 2), 1};
    } else if (text.size() == 5 && text[2] == '/' && Digits(text, 3, 2) >= 0) {
        // The year's digits are tested first, so FourDigitYear never gets -1.
        month = {FourDigitYear(Digits(text, 3, 2)), Digits(text, 0, 2), 1};
    } else {
        // Month 0 makes the check below refuse a text of neither form.
        month.month = 0;
    }
    if (month.year < 0 || month.month < 1 || month.month > 12) {
        UsageError("--" + option + " '" + text + "' is no month (YYYY-MM or MM/YY)");
    }
    CheckYear(month.year, text, option);
    return month;
}
