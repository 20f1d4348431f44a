#include "series_in_use.h"

#include "store/settings_file.h"
#include "tally_state.h"

void LoadSeriesInUse() {
    TalloSettings settings;
    ReadSettingsFile(&settings);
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
