#include "series_in_use.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/dos.h"
#include "store/series_file.h"
#include "store/settings_file.h"
#include "tally_state.h"

namespace {

// A directory where no series was ever chosen (a fresh installation holds the sample series and
// no tallo.ini) starts on its first series, and tallo.ini then names it, so that the report
// program preselects the same one. Without a series file it is the default series, unwritten.
void UseFirstSeries() {
    std::vector<int> numbers = ListSeriesFiles();
    std::sort(numbers.begin(), numbers.end());
    for (int series : numbers) {
        if (series > 0 && UseSeries(series)) {
            WriteSettingsFile(series, std::nullopt);  // a directory we cannot write still counts
            return;
        }
    }
    UseSeries(0);
}

}  // namespace

void LoadSeriesInUse() {
    TalloSettings settings;
    if (ReadSettingsFile(&settings) == platform::DOS_OK && !settings.found) {
        UseFirstSeries();
        return;
    }
    const int series = settings.currentSeries;
    if (series < 0 || series > kLargestSeries || !UseSeries(series)) {
        UseSeries(0);
    }
}

bool UseSeries(int series) {
    SeriesDefinition definition;
    if (!ReadSeriesFile(series, &definition)) {
        return false;
    }
    Tally.seriesNumber = series;
    Tally.series = definition;
    return true;
}
