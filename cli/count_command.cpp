// tallimo count: adds to a day's count the way the counting program does, through its store, so
// that a script, a sensor and a person at the desk can count into the same file at once.
#include <cstdio>

#include "calendar.h"
#include "command_error.h"
#include "options.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "series_choice.h"
#include "store/month_file.h"
#include "subcommands.h"
#include "tallimo_directory.h"

using namespace platform;

namespace {

// A script has no one to ask whether to try again, so a file another copy holds is waited for
// a while longer than the counting program's own wait before it gives up.
constexpr int kBusyRounds = 8;

std::string FailureText(int error) {
    switch (error) {
        case ERROR_DISK_FULL:
            return "the disk is full";
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return "the file or its directory cannot be written";
        case ERROR_SHARING_VIOLATION:
            return "another copy kept the file busy for too long";
        default:
            return "DOS error " + std::to_string(error);
    }
}

int ParseDelta(const std::string& text) {
    std::size_t used = 0;
    long long delta = 0;
    try {
        delta = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || delta < -2147483647LL || delta > 2147483647LL) {
        UsageError("--by '" + text + "' is no whole number");
    }
    return static_cast<int>(delta);
}

}  // namespace

int CountCommand(const Arguments& arguments) {
    const Options options(
        arguments,
        WithCommonOptions({{"series", true}, {"category", true}, {"by", true}, {"date", true}}));
    if (options.Has("help")) {
        std::fputs(HelpText("count"), stdout);
        return kExitDone;
    }
    const int series = ParseSeriesNumbers(options.Required("series"), false).front();
    const std::string categoryText = options.Required("category");
    const int delta = options.Value("by") ? ParseDelta(*options.Value("by")) : 1;
    Day day;
    if (options.Value("date")) {
        day = ParseDay(*options.Value("date"), "date");
    } else {
        const DosDate today = GetDosDate();
        day = {today.year, today.month, today.day};
        if (day.year < kFirstYear || day.year > kLastYear) {
            Refuse("today's year has no month data file name; give --date");
        }
    }

    EnterTallimoDirectory(options.Value("dir"));
    const SeriesChoice choice = ChooseSeries({series});
    const std::vector<int> categories = ChooseCategories(categoryText, choice.definition);
    if (categories.size() != 1) {
        UsageError("--category takes one category");
    }
    const std::string name = MonthFileName(series, day.month, day.year);
    MonthCounts counts;
    bool changed = false;
    int error = ERROR_SHARING_VIOLATION;
    for (int round = 0; round < kBusyRounds && error == ERROR_SHARING_VIOLATION; ++round) {
        error = AddToCount(name, day.day, categories.front(), delta, &counts, &changed);
    }
    if (error != DOS_OK) {
        Refuse("cannot count into " + name + ": " + FailureText(error));
    }
    if (!changed) {
        Refuse("the count of " + CategoryName(choice.definition, categories.front()) + " on " +
               IsoDay(day) + " would leave the range 0 to 2147483647; it is left as it was");
    }
    std::printf("%d\n", counts.count[day.day - 1][categories.front()]);
    return kExitDone;
}
