// tallimo export: the daily counts as a tidy table for spreadsheets and data tools.
#include <cstdio>

#include "command_error.h"
#include "daily_figures.h"
#include "options.h"
#include "output_file.h"
#include "period_options.h"
#include "series_choice.h"
#include "subcommands.h"
#include "tallimo_directory.h"
#include "tidy_table.h"

// Checks the whole command line before touching any data, then reads the daily counts and writes
// them as CSV or JSON. Help comes first, so it works without the required options.
// EnterTallimoDirectory has to precede ChooseSeries and ReadDailyFigures, which look for their
// files in the current directory. ChooseSeries also makes sure that summed series share their
// categories, and the first one's definition then supplies the numbers and names of the table.
int ExportCommand(const Arguments& arguments) {
    const Options options(arguments, WithCommonOptions({{"series", true},
                                                        {"from", true},
                                                        {"to", true},
                                                        {"format", true},
                                                        {"categories", true},
                                                        {"missing", true},
                                                        {"output", true}}));
    if (options.Has("help")) {
        std::fputs(HelpText("export"), stdout);
        return kExitDone;
    }
    const std::vector<int> numbers = ParseSeriesNumbers(options.Required("series"), true);
    const DayRange range = TakeDayRange(options);
    const bool json = options.Choice("format", {"csv", "json"}, "csv") == "json";
    TidyTable table;
    table.missingAsZero = options.Choice("missing", {"zero", "mark"}, "mark") == "zero";

    EnterTallimoDirectory(options.Value("dir"));
    const SeriesChoice series = ChooseSeries(numbers);
    // Categories are indexes from 0 here, in the order the user listed them.
    table.categories =
        ChooseCategories(options.Value("categories").value_or(""), series.definition);
    for (int category : table.categories) {
        table.names.push_back(CategoryName(series.definition, category));
    }
    table.series = SummedSeriesText(numbers);
    // The range can be passed on as it is, since TakeDayRange has refused a reversed one.
    const std::vector<DayFigures> days = ReadDailyFigures(numbers, range.first, range.last);
    WriteResult(options.Value("output"), json ? TidyJson(table, days) : TidyCsv(table, days));
    return kExitDone;
}
