// tallimo report: the report the dialog would write for the same choices.
#include <cstdio>

#include "command_error.h"
#include "daily_figures.h"
#include "dialog/report_dates.h"
#include "options.h"
#include "output_file.h"
#include "report_run.h"
#include "series_choice.h"
#include "subcommands.h"
#include "tallimo_directory.h"

namespace {

// Turns the command line into ReportChoices, has GenerateReport produce the bytes in memory, and
// only then writes them out. TakePeriod brings the three ways of naming a period down to a first
// and a last day; the month forms end on their last month's final day, which this helper finds.
// Everything wrong with the command line is reported before the directory is entered. Entering it
// must come before ChooseSeries, MonthsWithData and GenerateReport, as they read its files.
Day LastDayOfMonth(Day month) {
    month.day = DaysInMonth(month.month, month.year);
    return month;
}

bool Before(const Day& a, const Day& b) {
    return DayNumber(a) < DayNumber(b);
}

// --from/--to, --month or --months A..B: exactly one of them.
void TakePeriod(const Options& options, ReportChoices* choices) {
    // --from and --to count as one way together, so the pair gives 1, while --month with --to
    // gives 2 and is refused. A lone --from also gives 1 and is caught below, where Required asks
    // for the other.
    const int given = (options.Has("from") || options.Has("to") ? 1 : 0) +
                      (options.Has("month") ? 1 : 0) + (options.Has("months") ? 1 : 0);
    if (given != 1) {
        UsageError("give the period as --from DATE --to DATE, --month YYYY-MM or --months A..B");
    }
    if (options.Has("month")) {
        choices->period = ReportPeriod::OneMonth;
        choices->first = ParseMonth(*options.Value("month"), "month");
        choices->last = LastDayOfMonth(choices->first);
    } else if (options.Has("months")) {
        const std::string text = *options.Value("months");
        // In "1994-03..1994-05" the dots are at 7, so the months are the first seven characters
        // and those from 9 on.
        const std::size_t dots = text.find("..");
        if (dots == std::string::npos) {
            UsageError("--months takes FIRST..LAST, as 1994-03..1994-05");
        }
        choices->period = ReportPeriod::MultipleMonths;
        choices->first = ParseMonth(text.substr(0, dots), "months");
        choices->last = LastDayOfMonth(ParseMonth(text.substr(dots + 2), "months"));
    } else {
        choices->period = ReportPeriod::DateRange;
        choices->first = ParseDay(options.Required("from"), "from");
        choices->last = ParseDay(options.Required("to"), "to");
    }
    Day firstMonth = choices->first;
    firstMonth.day = 1;
    // The first test compares whole months: for 1994-05..1994-03, March 31 lies before May 1. A
    // date range from March 10 to March 5 passes it, as both are in one month, and needs the
    // second test by day.
    if (Before(LastDayOfMonth(choices->last), firstMonth) ||
        (choices->period == ReportPeriod::DateRange && Before(choices->last, choices->first))) {
        Refuse("the period ends (" + IsoDay(choices->last) + ") before it begins (" +
               IsoDay(choices->first) + ")");
    }
}

}  // namespace

int ReportCommand(const Arguments& arguments) {
    const Options options(arguments, WithCommonOptions({{"series", true},
                                                        {"from", true},
                                                        {"to", true},
                                                        {"month", true},
                                                        {"months", true},
                                                        {"layout", true},
                                                        {"format", true},
                                                        {"totals", true},
                                                        {"daily", false},
                                                        {"monthly", false},
                                                        {"period", false},
                                                        {"missing", true},
                                                        {"truncate-captions", false},
                                                        {"output", true}}));
    if (options.Has("help")) {
        std::fputs(HelpText("report"), stdout);
        return kExitDone;
    }
    ReportChoices choices;
    // With `false`, more than one series is a usage error, and a successful parse yields at least
    // one number, so front() is valid.
    choices.series = ParseSeriesNumbers(options.Required("series"), false).front();
    TakePeriod(options, &choices);
    choices.columns = options.Choice("layout", {"columns", "rows"}, "columns") == "columns";
    const std::string format = options.Choice("format", {"text", "csv", "tsv"}, "text");
    choices.format = format == "csv"   ? ReportFormat::CommaSeparated
                     : format == "tsv" ? ReportFormat::TabSeparated
                                       : ReportFormat::Captioned;
    choices.totalsFirst = options.Choice("totals", {"first", "last"}, "first") == "first";
    // Without a choice of contents, the dialog's own: the period total.
    const bool chosen = options.Has("daily") || options.Has("monthly") || options.Has("period");
    choices.daily = options.Has("daily");
    choices.monthly = options.Has("monthly");
    // Any contents flag switches the default off: --daily alone gives no period total, while no
    // flag at all gives just that total.
    choices.periodTotal = chosen ? options.Has("period") : true;
    // --monthly has an effect only with several months, so "--month 1994-03 --monthly" would leave
    // the report empty and is refused here.
    if (!choices.daily && !choices.periodTotal &&
        !(choices.monthly && choices.period == ReportPeriod::MultipleMonths)) {
        UsageError("nothing to report: --monthly needs --months; add --daily or --period");
    }
    // Kept apart from both choices when not given, because that case alone prints the note below.
    const std::string missing = options.Choice("missing", {"zero", "fail"}, "");
    choices.truncateCaptions = options.Has("truncate-captions");

    EnterTallimoDirectory(options.Value("dir"));
    SeriesChoice series = ChooseSeries({choices.series});
    choices.seriesLine = series.lines.front();
    // A definition file may exist without any month data; such a series is refused instead of
    // reported as all zeros.
    if (MonthsWithData(choices.series).empty()) {
        Refuse("series " + std::to_string(choices.series) + " has no saved statistics here");
    }

    ReportResult result = GenerateReport(choices);
    if (result.missingMonths) {
        // Missing months are known only after the generator has run, but nothing has reached the
        // output yet, so a refusal leaves an existing file as it was.
        if (missing == "fail") {
            Refuse("months of the period have no saved statistics (--missing fail)");
        }
        if (missing.empty()) {
            // Goes to stderr so that it cannot mix with a report on standard output.
            std::fputs("tallimo report: months without saved statistics count as zero\n", stderr);
        }
    }
    WriteResult(options.Value("output"), result.bytes);
    return kExitDone;
}
