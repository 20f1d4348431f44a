// The date rules of the report dialog, kept apart from any window: two-digit years, month labels
// and keys, the typed "month/day/year" dates and the checks of a period against the data.
#pragma once

#include "store/report_request.h"

// MonthKey "YYYYMM" and MonthLabel "     MM / YY" (five blanks), each with its NUL.
constexpr int MONTH_KEY_SIZE = 7;
constexpr int MONTH_LABEL_SIZE = 13;
// A typed date is read from at most this many characters (the edits hold 8).
constexpr int TYPED_DATE_CHARS = 9;

// 00 to 89 are 2000 to 2089, 90 to 99 are 1990 to 1999.
int FourDigitYear(int twoDigitYear);
// The year as messages and labels show it: 1995 is 95, 2005 is 5.
int TwoDigitYear(int fourDigitYear);

// The label of the calendar month before the given date: the month the report dialog offers
// first.
void DefaultMonthLabel(int todayYear, int todayMonth, char label[MONTH_LABEL_SIZE]);
// The MonthKey of a month data file name "s" NNN yy mm ".dat" (any letter case). FALSE for a
// name that is not a month data file of a series: the four characters after the series digits
// must be digits and name a month 01 to 12.
bool MonthKeyFromFileName(const char* fileName, char key[MONTH_KEY_SIZE]);
void MonthLabelFromKey(const char* key, char label[MONTH_LABEL_SIZE]);
// The month and four-digit year a MonthLabel shows.
void MonthFromLabel(const char* label, int* month, int* year);

enum class TypedDateCheck {
    Valid,
    InvalidCharacters,
    NotRecognizable,
    TooManyDays,
};
// Reads "month/day/year" with a one- or two-digit month and day and an optional year of up to two
// significant digits.
TypedDateCheck ParseTypedDate(const char* text, int* month, int* day, int* year);
// The warning for a refused date of the edit "First Day" (first is true) or "Last Day".
const char* TypedDateWarning(TypedDateCheck check, bool first);

// The period's first date lies after its last (by year, then month, then day).
bool FirstDateIsLater(const REPORTREQUEST& request);
// Swaps the period's ends, as accepting the reversed-period question does.
void SwapPeriodEnds(REPORTREQUEST* request);
// Sets missingMonths and farOffDates for a typed period against the earliest and latest
// MonthKey values (YYYYMM as numbers).
void ScanRange(long earliest, long latest, REPORTREQUEST* request);

constexpr int QUESTION_SIZE = 400;
void FormatReversedPeriodQuestion(const REPORTREQUEST& request, char* text, int size);
void FormatMissingMonthsQuestion(const REPORTREQUEST& request, char* text, int size);
