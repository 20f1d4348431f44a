// tallimo series: the series of a Tallimo directory, their categories and the months with data.
#include <cstdio>

#include "command_error.h"
#include "daily_figures.h"
#include "options.h"
#include "output_file.h"
#include "series_choice.h"
#include "subcommands.h"
#include "tallimo_directory.h"
#include "tidy_table.h"
#include "windows1252.h"

namespace {

// AsText and AsJson take months.front() and months.back() as the first and last month with data,
// so months must be in ascending order. The name in the definition is still Windows-1252 here and
// is converted only when printed.
struct SeriesFacts {
    int number = 0;
    SeriesDefinition definition;
    std::vector<Day> months;
};

std::string AsText(const std::vector<SeriesFacts>& all) {
    std::string out;
    for (const SeriesFacts& facts : all) {
        // SeriesLine gives Windows-1252, so the whole line is converted, not just the name.
        out += Windows1252ToUtf8(SeriesLine(facts.number, facts.definition.name)) + "\n";
        out += "  categories:";
        for (int c = 0; c < facts.definition.categoryCount; ++c) {
            // The printed number is c + 1, because the command line takes categories by number
            // from 1 while CategoryName takes an index from 0.
            out += (c == 0 ? " " : ", ") + std::to_string(c + 1) + " " +
                   CategoryName(facts.definition, c);
        }
        // With no categories the loop adds nothing, and the line reads "  categories: none".
        out += facts.definition.categoryCount == 0 ? " none\n" : "\n";
        if (facts.months.empty()) {
            out += "  data: none\n";
        } else {
            // Only the ends of the range are shown, so the number in brackets is what reveals a
            // gap: "1994-03 to 1994-06 (2 months)" has two months without data.
            out += "  data: " + IsoMonth(facts.months.front()) + " to " +
                   IsoMonth(facts.months.back()) + " (" + std::to_string(facts.months.size()) +
                   (facts.months.size() == 1 ? " month)\n" : " months)\n");
        }
    }
    return out;
}

std::string AsJson(const std::vector<SeriesFacts>& all) {
    std::string out = "[";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const SeriesFacts& facts = all[i];
        // The comma goes before each object but the first, so none trails; an empty list gives
        // "[", a line break and "]".
        out += i == 0 ? "\n" : ",\n";
        out += "{\"number\":" + std::to_string(facts.number) +
               ",\"name\":" + JsonString(Windows1252ToUtf8(facts.definition.name)) +
               ",\"categories\":[";
        for (int c = 0; c < facts.definition.categoryCount; ++c) {
            out += (c == 0 ? "" : ",") + JsonString(CategoryName(facts.definition, c));
        }
        // A series without data gets a bare null for first and last, and 0 for months; JsonString
        // would turn null into a string.
        out += "],\"first\":" +
               (facts.months.empty() ? "null" : JsonString(IsoMonth(facts.months.front()))) +
               ",\"last\":" +
               (facts.months.empty() ? "null" : JsonString(IsoMonth(facts.months.back()))) +
               ",\"months\":" + std::to_string(facts.months.size()) + "}";
    }
    return out + "\n]\n";
}

}  // namespace

int SeriesCommand(const Arguments& arguments) {
    const Options options(arguments, WithCommonOptions({{"json", false}, {"output", true}}));
    if (options.Has("help")) {
        std::fputs(HelpText("series"), stdout);
        return kExitDone;
    }
    // This must come before the series are listed, since their files are looked up as bare names
    // in the working directory.
    EnterTallimoDirectory(options.Value("dir"));
    std::vector<SeriesFacts> all;
    // The default series has no definition file; it is listed when it holds data.
    std::vector<int> numbers = ListSeriesFiles();
    if (!MonthsWithData(0).empty()) {
        numbers.insert(numbers.begin(), 0);
    }
    for (int number : numbers) {
        SeriesFacts facts;
        facts.number = number;
        // An unreadable definition costs only its own entry: the message goes to standard error,
        // so the JSON stays parseable, and the exit status is still kExitDone.
        if (!ReadSeriesFile(number, &facts.definition)) {
            std::fprintf(stderr, "tallimo series: %s cannot be read\n",
                         SeriesFileName(number).c_str());
            continue;
        }
        facts.months = MonthsWithData(number);
        all.push_back(std::move(facts));
    }
    // Nothing is written until all series have been read.
    WriteResult(options.Value("output"), options.Has("json") ? AsJson(all) : AsText(all));
    return kExitDone;
}
