// Running the report program through scenarios: the statistics files it is started with, and
// the checks of its message boxes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_scenario.h"

namespace report_scenarios {

using tallimo::testing::JsonValue;
using tallimo::testing::ScenarioOptions;
using tallimo::testing::ScenarioRun;

// The program, built beside the tests.
ScenarioRun RunReportProgram(const std::string& scenario, const ScenarioOptions& options = {});

// Files for ScenarioOptions::files.
std::pair<std::string, std::string> SeriesFile(int series, const std::string& name,
                                               const std::vector<std::string>& captions = {
                                                   "Orders", "AddOns"});
// A month of the series with a count of 1 for category 0 on day 1.
std::pair<std::string, std::string> MonthFile(int series, int month, int year);
// tallo.ini with the current series at offset 4 and `hidden` at offset 14.
std::pair<std::string, std::string> TalloIniFile(int currentSeries, int hidden = 0);
std::string SettingsBytes(std::initializer_list<int> words);

// A message box event as a test expects it.
struct ExpectedBox {
    std::string text;
    std::string icon;     // exclamation, information, question, stop
    std::string buttons;  // ok, okcancel, yesno
    std::string answer = "OK";
    std::string owner = "200";  // "" for no owner
    std::string caption = "Tallimo  -  Create Report";
};
void ExpectBoxes(const ScenarioRun& run, const std::vector<ExpectedBox>& boxes);

// The controls of dialog 200 in the last `dump`, by id.
const JsonValue* DumpedControl(const ScenarioRun& run, int id);

// The names of the report files (rep*.tmp) left in the work directory.
std::vector<std::string> ReportFilesLeft(const ScenarioRun& run);

// The first message box that the run did not expect is worth seeing whole.
std::string BoxesOf(const ScenarioRun& run);

}  // namespace report_scenarios
