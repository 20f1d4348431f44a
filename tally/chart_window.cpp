/*
 * Turns the month files of the series in use into two charts and shows them as pictures in a modal
 * dialog. Both go the same way: month files become one DayFigures per day, these are gathered into
 * buckets by day or by month, laid out at the size of the dialog's control, and encoded as a PNG
 * registered under the control's icon name. The series, its captions and today's date are read
 * from the shared Tally state, which must be filled in before a chart is built.
 */
#include "chart_window.h"

#include <list>
#include <string>

#include "chart.h"
#include "chart_figures.h"
#include "chart_png.h"
#include "platform/dos.h"
#include "resources/tally_ids.h"
#include "store/month_file.h"
#include "tally_state.h"
#include "windows1252.h"

using namespace platform;

namespace {

const char* const kMonthLabels[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The pictures are icons of the platform, which keeps only a pointer to their bytes: every
// picture made stays here for as long as the program runs.
std::list<std::string>& Pictures() {
    // A list does not move its elements as it grows, so the addresses already handed out stay
    // valid; a vector could move its strings when it reallocates.
    static std::list<std::string> pictures;
    return pictures;
}

void RegisterPicture(const char* name, std::string png) {
    Pictures().push_back(std::move(png));
    // The address has to come from the stored string: the parameter has been moved from and is
    // gone when this function returns.
    const std::string& bytes = Pictures().back();
    RegisterIconResource(name, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// A caption that is empty or all spaces is replaced by its number counted from 1, so category 0
// reads "Category 1". Otherwise the spaces at both ends are cut: in "  Mail " the first letter is
// at 2 and the last at 5, which keeps 5 - 2 + 1 = 4 characters.
std::string Caption(int category) {
    const std::string& caption = Tally.series.captions[static_cast<std::size_t>(category)];
    const std::size_t first = caption.find_first_not_of(' ');
    return first == std::string::npos
               ? "Category " + std::to_string(category + 1)
               : caption.substr(first, caption.find_last_not_of(' ') - first + 1);
}

}  // namespace

namespace {

// The days of a month of the series in use as a chart's figures: days after today, and every
// day of a month without a file, have no data.
std::vector<DayFigures> MonthDays(int month, int year) {
    const DosDate& today = Tally.today;
    MonthCounts counts;
    // Every error counts as not found, so a month that cannot be read is drawn without data
    // instead of as zeros.
    const bool found =
        ReadMonthFile(MonthFileName(Tally.seriesNumber, month, year), &counts) == DOS_OK;
    std::vector<DayFigures> days;
    for (int day = 1; day <= DaysIn(month, year); ++day) {
        DayFigures figures;
        figures.day = {year, month, day};
        // Compares the year, then the month, then the day, and today itself is not to come: if
        // today is April 2, that day shows its counts while April 3 and all of May are missing.
        const bool toCome = year > today.year || (year == today.year && month > today.month) ||
                            (year == today.year && month == today.month && day > today.day);
        figures.missing = !found || toCome;
        // For a missing day the loop does not run at all. Otherwise every slot is copied, used or
        // not; ChartOf picks out the categories the series has.
        for (int c = 0; c < kCategorySlots && !figures.missing; ++c) {
            figures.counts[static_cast<std::size_t>(c)] = counts.count[day - 1][c];
        }
        days.push_back(figures);
    }
    return days;
}

// The chart of the buckets, with the given labels, each category's total in its legend.
ChartData ChartOf(const std::vector<DayFigures>& days, Bucketing by, std::string title,
                  std::vector<std::string> labels) {
    std::vector<int> categories;
    for (int c = 0; c < Tally.series.categoryCount; ++c) {
        categories.push_back(c);
    }
    const Buckets buckets = Bucket(days, by, categories);
    ChartData data;
    data.title = std::move(title);
    data.xLabels = std::move(labels);
    for (int c : categories) {
        ChartSeries series;
        // The caption is converted to UTF-8 before the ASCII total is added. The total is taken
        // over the days, not the buckets, and shows as 0 when there is none.
        series.label =
            Windows1252ToUtf8(Caption(c)) + " (" + std::to_string(Total(days, c).value_or(0)) + ")";
        series.values = buckets.values[static_cast<std::size_t>(c)];
        // The colour follows the category number, so a category has the same one in both charts.
        series.color = c;
        data.series.push_back(series);
    }
    return data;
}

}  // namespace

ChartData ThisMonthByDay() {
    const DosDate& today = Tally.today;
    std::vector<std::string> labels;
    for (int day = 1; day <= DaysIn(today.month, today.year); ++day) {
        labels.push_back(std::to_string(day));
    }
    return ChartOf(MonthDays(today.month, today.year), Bucketing::Day,
                   "This month: " + std::string(kMonthLabels[today.month - 1]) + " " +
                       std::to_string(today.year) + ", by day",
                   labels);
}

ChartData ThisYearByMonth() {
    const DosDate& today = Tally.today;
    std::vector<DayFigures> days;
    // Months to come are included, with their days marked missing by MonthDays, so that the days
    // cover the whole year as the twelve labels do.
    for (int month = 1; month <= 12; ++month) {
        const std::vector<DayFigures> monthDays = MonthDays(month, today.year);
        days.insert(days.end(), monthDays.begin(), monthDays.end());
    }
    return ChartOf(days, Bucketing::Month,
                   "This year: " + std::to_string(today.year) + ", by month",
                   {std::begin(kMonthLabels), std::end(kMonthLabels)});
}

namespace {

// Draws the chart at the size its control has and shows it there.
void ShowChart(HWND dialog, int id, const char* icon, const ChartData& data) {
    HWND control = GetDlgItem(dialog, id);
    RECT rect{};
    GetClientRect(control, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // A control without any area gets no new picture; its icon name keeps the one registered
    // before.
    if (width > 0 && height > 0) {
        RegisterPicture(icon, DrawingToPng(LayoutChart(data, width, height)));
    }
    ShowWindow(control, SW_SHOW);
}

BOOL CHARTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // The charts are drawn here because the controls, whose sizes the layout needs, exist
            // by the time this message arrives.
            ShowChart(dialog, IDC_MONTH_CHART, MonthChartIcon, ThisMonthByDay());
            ShowChart(dialog, IDC_YEAR_CHART, YearChartIcon, ThisYearByMonth());
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDCANCEL || wParam == IDOK) {
                // Both buttons end with the same result, which OpenChartWindow cannot confuse with
                // the -1 of a dialog that could not be made.
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
    }
    return FALSE;
}

}  // namespace

void OpenChartWindow(HWND owner) {
    // The controls find their icons by name when they are made; the pictures follow.
    for (const char* icon : {MonthChartIcon, YearChartIcon}) {
        // A name that already has an icon, as after an earlier opening, is left alone; otherwise
        // an empty chart of 8 by 8 stands in until ShowChart registers the real one.
        if (!LoadIcon(nullptr, icon)) {
            std::string picture = DrawingToPng(LayoutChart(ChartData{}, 8, 8));
            // An empty result means that no PNG can be made, so the user is told before any dialog
            // opens.
            if (picture.empty()) {
                MessageBox(owner, "Charts cannot be drawn by this copy of Tallimo.",
                           TallyWindowTitle, MB_OK | MB_ICONINFORMATION);
                return;
            }
            RegisterPicture(icon, std::move(picture));
        }
    }
    if (DialogBox(Tally.instance, ChartWindowTemplate, owner,
                  MakeProcInstance(CHARTDLGPROC, Tally.instance)) == -1) {
        MessageBox(owner, "Unable to display dialog.\r\nSee Trouble Shooting in README.TXT",
                   "System Error", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
    }
}
