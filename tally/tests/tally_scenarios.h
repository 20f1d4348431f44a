// Running the counting program through scenarios on the headless backend, and the files a test
// expects of it, written out here byte by byte rather than by the program's own code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "run_scenario.h"
#include "words.h"

namespace tally_scenarios {

using tallimo::testing::JsonValue;
using tallimo::testing::OnRealWindows;
using tallimo::testing::ScenarioOptions;
using tallimo::testing::ScenarioRun;

// The programs, built beside the tests.
ScenarioRun RunTally(const std::string& scenario, const ScenarioOptions& options = {});
ScenarioRun RunReport(const std::string& scenario, const ScenarioOptions& options = {});

// A month data file: 1488 bytes, zero but for the {day, category, count} given.
using DayCount = std::tuple<int, int, std::int32_t>;
std::string MonthBytes(std::initializer_list<DayCount> counts);
// A series definition file as the product writes it: twelve caption lines.
std::string SeriesBytes(const std::string& name, const std::vector<std::string>& captions);
using tallimo::testing::Words;

// A control of the window made from `dialogTemplate` in the run's last dump; nullptr if none.
const JsonValue* DumpedControl(const ScenarioRun& run, const std::string& dialogTemplate, int id);
// Its text, "" when it is missing.
std::string DumpedText(const ScenarioRun& run, const std::string& dialogTemplate, int id);

using tallimo::testing::BoxTexts;

// The file names in the run's work directory, sorted.
std::vector<std::string> WorkFiles(const ScenarioRun& run);

}  // namespace tally_scenarios
