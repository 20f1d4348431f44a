/*
 * Turns dates into a running day count and back by walking whole years and then months, which
 * works only while the leap rule here agrees with the month lengths DosDaysInMonth gives.
 */
#include "chart_days.h"

#include <cstdio>

#include "platform/dos.h"

const char* const kWeekdayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

int DaysIn(int month, int year) {
    return platform::DosDaysInMonth(month, year);
}

int DayNumber(const Day& day) {
    int number = 0;
    for (int year = kFirstYear; year < day.year; ++year) {
        number += year % 4 == 0 ? 366 : 365;
    }
    for (int month = 1; month < day.month; ++month) {
        number += DaysIn(month, day.year);
    }
    return number + day.day - 1;
}

// Takes whole years, then whole months, off the number, starting from Day's default of 1990-01-01:
// 365 leaves 0 after one year and gives 1991-01-01. The number must not be negative, as both loops
// would be skipped and the day would come out below 1.
Day DayOfNumber(int number) {
    Day day;
    while (number >= (day.year % 4 == 0 ? 366 : 365)) {
        number -= day.year % 4 == 0 ? 366 : 365;
        ++day.year;
    }
    while (number >= DaysIn(day.month, day.year)) {
        number -= DaysIn(day.month, day.year);
        ++day.month;
    }
    day.day = number + 1;
    return day;
}

int Weekday(const Day& day) {
    return DayNumber(day) % 7;  // 1990-01-01 was a Monday
}

std::string IsoDay(const Day& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

std::string IsoMonth(const Day& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", day.year, day.month);
    return text;
}

Day YearEarlier(const Day& day) {
    Day earlier{day.year - 1, day.month, day.day};
    if (earlier.day > DaysIn(earlier.month, earlier.year)) {
        earlier.day = DaysIn(earlier.month, earlier.year);
    }
    return earlier;
}
