/*
 * Adds up month data files into one entry per day, and finds the months a series has files for.
 * ReadDailyFigures walks the period month by month, appends the days as missing, then loads each
 * series' file and adds its counts to them. The series travels through the global ReportRequest
 * and the counts come back in the global MonthData, so selecting, naming, loading and summing must
 * stay in that order for one series before the next begins.
 */
#include "daily_figures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dialog/report_dates.h"
#include "platform/dos.h"
#include "store/month_data.h"
#include "store/report_request.h"

// The summing loop runs to MAX_CATEGORIES while filling a chart struct, so the two constants must
// agree.
static_assert(kChartCategories == MAX_CATEGORIES);

using namespace platform;

namespace {

void SelectSeries(int series) {
    // The double remainder keeps negative numbers within three digits: -1 becomes 999.
    std::snprintf(ReportRequest.seriesDigits, sizeof ReportRequest.seriesDigits, "%03d",
                  (series % 1000 + 1000) % 1000);
    ReportRequest.seriesNumber = static_cast<std::int16_t>(series);
}

}  // namespace

std::vector<DayFigures> ReadDailyFigures(const std::vector<int>& series, const Day& first,
                                         const Day& last) {
    std::vector<DayFigures> days;
    // Relies on first not being after last; a negative difference would become a huge size in the
    // cast.
    days.reserve(static_cast<std::size_t>(DayNumber(last) - DayNumber(first) + 1));
    for (Day month{first.year, first.month, 1};
         month.year < last.year || (month.year == last.year && month.month <= last.month);) {
        const int firstDay = month.year == first.year && month.month == first.month ? first.day : 1;
        const int lastDay = month.year == last.year && month.month == last.month
                                ? last.day
                                : DaysInMonth(month.month, month.year);
        // Marks where this month's days begin. For January 30 to February 2, February starts at 2
        // and leaves January's two entries alone.
        const std::size_t start = days.size();
        for (int d = firstDay; d <= lastDay; ++d) {
            DayFigures figures;
            figures.day = {month.year, month.month, d};
            figures.missing = true;
            days.push_back(figures);
        }
        for (int number : series) {
            SelectSeries(number);
            char name[MONTH_FILE_NAME_SIZE];
            MonthDataFileName(month.month, month.year, name);
            // A series without a file adds nothing; the days stay missing only if no series has
            // one.
            if (!LoadMonthData(name)) {
                continue;
            }
            for (std::size_t i = start; i < days.size(); ++i) {
                DayFigures& figures = days[i];
                figures.missing = false;
                for (int c = 0; c < MAX_CATEGORIES; ++c) {
                    figures.counts[static_cast<std::size_t>(c)] +=
                        MonthData[figures.day.day - 1][c];
                }
            }
        }
        if (++month.month > 12) {
            month.month = 1;
            ++month.year;
        }
    }
    return days;
}

std::vector<Day> MonthsWithData(int series) {
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "s%03d????.dat", series % 1000);
    std::vector<Day> months;
    FindData found;
    for (int status = DosFindFirst(pattern, 0, &found); status == DOS_OK;
         status = DosFindNext(&found)) {
        char key[MONTH_KEY_SIZE];
        if (!MonthKeyFromFileName(found.name.c_str(), key)) {
            continue;
        }
        const int value = std::atoi(key);
        // A key of 199403 gives year 1994, month 3.
        Day month{value / 100, value % 100, 1};
        if (std::find(months.begin(), months.end(), month) == months.end()) {
            months.push_back(month);
        }
    }
    DosFindClose(&found);
    std::sort(months.begin(), months.end(), [](const Day& a, const Day& b) {
        return a.year != b.year ? a.year < b.year : a.month < b.month;
    });
    return months;
}
