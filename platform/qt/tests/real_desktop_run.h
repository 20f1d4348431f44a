// What the tests of the report program on a real X server share: series 900 with counts for
// March 1994, and a scripted run on the real widgets of that server.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "run_scenario.h"
#include "testing/statistics_files.h"
#include "x_server.h"

namespace tallimo::testing {

// ser900.ini (one category, "Orders") and its month file of March 1994, each day counting
// 100 + day, as files of the run's work directory.
inline std::vector<std::pair<std::string, std::string>> SeriesNineHundredOfMarch1994() {
    MonthCounts counts;
    for (int day = 0; day < 31; ++day) {
        counts.count[day][0] = 100 + day;
    }
    std::vector<std::string> captions = {"Orders"};
    captions.resize(12);
    return {{SeriesDefinitionName(900), SeriesDefinitionBytes("Sample", 1, captions)},
            {MonthDataName(900, 3, 1994), MonthDataBytes(counts)}};
}

// A scripted run of the report program on the real widgets of `server`, with those files and
// `more` environment.
inline ScenarioOptions OnRealDesktop(const XServer& server,
                                     std::vector<std::pair<std::string, std::string>> more = {}) {
    ScenarioOptions options;
    options.files = SeriesNineHundredOfMarch1994();
    options.environment = {{"TALLIMO_BACKEND", "qt"},
                           {"QT_QPA_PLATFORM", "xcb"},
                           {"DISPLAY", *server.display()},
                           {"WAYLAND_DISPLAY", ""}};
    options.environment.insert(options.environment.end(), more.begin(), more.end());
    return options;
}

}  // namespace tallimo::testing
