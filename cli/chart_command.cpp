// tallimo chart: the counts of a period as an SVG or PNG picture.
#include <cstdio>

#include "chart.h"
#include "chart_figures.h"
#include "chart_png.h"
#include "command_error.h"
#include "daily_figures.h"
#include "options.h"
#include "output_file.h"
#include "period_options.h"
#include "series_choice.h"
#include "subcommands.h"
#include "tallimo_directory.h"
#include "windows1252.h"

namespace {

// The length is compared first, since the unsigned subtraction would wrap for a text shorter than
// the ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The fallback is returned as it is; only a given value is held to 200 to 8000.
int Size(const Options& options, const std::string& name, int fallback) {
    const std::optional<std::string> text = options.Value(name);
    if (!text) {
        return fallback;
    }
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(*text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi stops at the first character that is no digit, so "960px" uses 3 of 5 characters and is
    // refused. An empty text throws and leaves used equal to its size, but value is still 0 and
    // fails the range.
    if (used != text->size() || value < 200 || value > 8000) {
        UsageError("--" + name + " takes a number of pixels from 200 to 8000");
    }
    return value;
}

const char* ByText(Bucketing by) {
    switch (by) {
        case Bucketing::Day:
            return "by day";
        case Bucketing::Week:
            return "by week (from Monday)";
        case Bucketing::Month:
            return "by month";
        case Bucketing::Weekday:
            return "average per day of the week";
    }
    return "";
}

// "(total 1,234)", or "(no data)".
std::string TotalText(const std::optional<std::int64_t>& total) {
    if (!total) {
        return "(no data)";
    }
    const std::int64_t value = *total;
    // The sign is kept apart so that the commas count digits only; otherwise -123 would become
    // "-,123".
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234,567 and then 1,234,567. Stopping at 0 keeps a comma from leading.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return std::string("(total ") + (value < 0 ? "-" : "") + digits + ")";
}

// Three members are references, so the vectors and the series must outlive this object;
// ChartCommand builds it for the one call of MakeChart.
struct ChartChoice {
    const std::vector<int>& numbers;
    const SeriesChoice& series;
    const std::vector<int>& categories;
    DayRange range;
    Bucketing by;
    bool compare;
};

// The chart of the choices: a line or a row of bars per category (and per category a year
// earlier), titled by the series, each total in the legend.
ChartData MakeChart(const ChartChoice& choice) {
    const std::vector<int>& numbers = choice.numbers;
    const SeriesChoice& series = choice.series;
    const std::vector<int>& categories = choice.categories;
    const DayRange& range = choice.range;
    const Bucketing by = choice.by;
    const bool compare = choice.compare;
    const std::vector<DayFigures> days = ReadDailyFigures(numbers, range.first, range.last);
    const Buckets buckets = Bucket(days, by, categories);

    ChartData chart;
    // Stays empty for a single series, which leaves the legend labels plain. For several it first
    // holds the list for the title and is then rewritten as the suffix of each label, so the title
    // must be made first.
    std::string summed;
    if (numbers.size() == 1) {
        chart.title = Windows1252ToUtf8(series.lines.front());
    } else {
        summed = SummedSeriesText(numbers);
        chart.title = "Series " + summed + " summed: " + Windows1252ToUtf8(series.definition.name);
        summed = ", series " + summed + " summed";
    }
    chart.subtitle = IsoDay(range.first) + " to " + IsoDay(range.last) + ", " + ByText(by);
    chart.xLabels = buckets.labels;
    // A month by day has at most 31 buckets and gets bars; from 32 on the chart uses lines, except
    // by weekday.
    chart.kind = by == Bucketing::Weekday || buckets.labels.size() <= 31 ? ChartKind::Bars
                                                                         : ChartKind::Lines;

    std::vector<DayFigures> earlierDays;
    Buckets earlier;
    if (compare) {
        // Both ends move back a year and the bucketing is the same, so the two sets of buckets are
        // matched by position, not by label.
        earlierDays = ReadDailyFigures(numbers, YearEarlier(range.first), YearEarlier(range.last));
        earlier = Bucket(earlierDays, by, categories);
    }
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const std::string name = CategoryName(series.definition, categories[c]);
        ChartSeries line;
        line.label = name + summed + " " + TotalText(Total(days, categories[c]));
        // Bucket was given the same categories in the same order, so index c means the same
        // category in both.
        line.values = buckets.values[c];
        line.color = static_cast<int>(c);
        chart.series.push_back(line);
        if (compare) {
            ChartSeries before;
            before.label =
                name + summed + ", a year earlier " + TotalText(Total(earlierDays, categories[c]));
            before.values = earlier.values[c];
            before.values.resize(line.values.size());  // a leap day more or less
            // A category and its year earlier share a colour number; the earlier flag tells them
            // apart.
            before.color = static_cast<int>(c);
            before.earlier = true;
            chart.series.push_back(before);
        }
    }

    return chart;
}

}  // namespace

// Checks what it can of the command line before it enters the directory and reads figures, and
// writes the output last, so a refusal on the way leaves no new picture.
int ChartCommand(const Arguments& arguments) {
    const Options options(arguments, WithCommonOptions({{"series", true},
                                                        {"from", true},
                                                        {"to", true},
                                                        {"by", true},
                                                        {"categories", true},
                                                        {"compare-previous-year", false},
                                                        {"width", true},
                                                        {"height", true},
                                                        {"output", true}}));
    // Help comes before the required options, so it can be asked for without them.
    if (options.Has("help")) {
        std::fputs(HelpText("chart"), stdout);
        return kExitDone;
    }
    const std::vector<int> numbers = ParseSeriesNumbers(options.Required("series"), true);
    const DayRange range = TakeDayRange(options);
    const std::string output = options.Required("output");
    // The ending alone picks the format, in all small or all capital letters; ".Svg" is refused.
    const bool svg = EndsWith(output, ".svg") || EndsWith(output, ".SVG");
    if (!svg && !EndsWith(output, ".png") && !EndsWith(output, ".PNG")) {
        UsageError("-o names an .svg or a .png file, not '" + output + "'");
    }
    const int width = Size(options, "width", 960), height = Size(options, "height", 540);
    // Both ends count, so 1 to 31 March is 31 days.
    const int length = DayNumber(range.last) - DayNumber(range.first) + 1;
    const std::string byText = options.Choice("by", {"day", "week", "month", "weekday"}, "");
    // Without --by the length decides: 92 days are shown by day, a full year of 365 by week.
    const Bucketing by = byText == "day"       ? Bucketing::Day
                         : byText == "week"    ? Bucketing::Week
                         : byText == "month"   ? Bucketing::Month
                         : byText == "weekday" ? Bucketing::Weekday
                                               : DefaultBucketing(length);
    // Checking the first day is enough, as the range starts there: one that begins in 1990 would
    // need figures from 1989.
    if (options.Has("compare-previous-year") && range.first.year <= kFirstYear) {
        Refuse("there is no year before 1990 to compare with");
    }

    EnterTallimoDirectory(options.Value("dir"));
    const SeriesChoice series = ChooseSeries(numbers);
    const std::vector<int> categories =
        ChooseCategories(options.Value("categories").value_or(""), series.definition);
    const ChartData chart =
        MakeChart({numbers, series, categories, range, by, options.Has("compare-previous-year")});
    const Drawing drawing = LayoutChart(chart, width, height);
    std::string bytes = svg ? DrawingToSvg(drawing) : DrawingToPng(drawing);
    // An empty result means failure, and it is caught here so that no empty file is written.
    if (bytes.empty()) {
        Refuse("the PNG picture could not be made: " + PngFailure());
    }
    WriteResult(output, bytes);
    return kExitDone;
}
