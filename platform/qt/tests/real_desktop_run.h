// What the tests of the report program on a real X server share: a scripted run on the real
// widgets of that server, with series 900 and its counts for March 1994.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "run_scenario.h"
#include "testing/statistics_files.h"
#include "x_server.h"

namespace tallimo::testing {

// A scripted run of the report program on the real widgets of `server`, with series 900 and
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
