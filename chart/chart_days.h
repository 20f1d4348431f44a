// Days of the statistics files' years: counted from 1990-01-01, which was a Monday, with a leap
// year every fourth year in the years the files name (1990 to 2089; 2000 was one).
#pragma once

#include <string>

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2089;

struct Day {
    int year = kFirstYear, month = 1, day = 1;
    friend bool operator==(const Day&, const Day&) = default;
};

int DaysIn(int month, int year);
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
