// Days and months as the command line takes and prints them. The files name a year by its last
// two digits, so the years that can hold data are 1990 to 2089.
#pragma once

#include <string>

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2089;

struct Day {
    int year = kFirstYear, month = 1, day = 1;
    friend bool operator==(const Day&, const Day&) = default;
};

// "1994-03-30", or as the report dialog takes it, "3/30/94". Throws a usage error otherwise,
// naming `option`.
Day ParseDay(const std::string& text, const std::string& option);
// "1994-03" or "03/94": the month (day 1).
Day ParseMonth(const std::string& text, const std::string& option);

// Days counted from 1990-01-01 (0), and back.
int DayNumber(const Day& day);
Day DayOfNumber(int number);
// 0 for Monday to 6 for Sunday.
int Weekday(const Day& day);
// "1994-03-30"; "1994-03" for IsoMonth.
std::string IsoDay(const Day& day);
std::string IsoMonth(const Day& day);
// The same day a year earlier (February 29th becomes the 28th).
Day YearEarlier(const Day& day);

extern const char* const kWeekdayNames[7];  // "Mon" ... "Sun"
