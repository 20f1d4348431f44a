/*
 * Runs the two programs through scenarios, builds the data files the tests give or expect, and
 * looks up results in a finished run. The run functions return a ScenarioRun, and the lookups then
 * read its events and its work directory. A control that is found is a pointer into those events,
 * so the run must outlive it.
 */
#include "tally_scenarios.h"

#include <algorithm>
#include <filesystem>

namespace tally_scenarios {

ScenarioRun RunTally(const std::string& scenario, const ScenarioOptions& options) {
    return tallimo::testing::RunScenario(TALLIMO_BIN_DIR "/tally", scenario, options);
}

ScenarioRun RunReport(const std::string& scenario, const ScenarioOptions& options) {
    return tallimo::testing::RunScenario(TALLIMO_BIN_DIR "/tallorep", scenario, options);
}

std::string MonthBytes(std::initializer_list<DayCount> counts) {
    // 31 days of 12 categories at 4 bytes each make 1488.
    std::string bytes(1488, '\0');
    for (const auto& [day, category, count] : counts) {
        const auto bits = static_cast<std::uint32_t>(count);
        for (int i = 0; i < 4; ++i) {
            // Days count from 1 and categories from 0, so day 9, category 4 starts at 8 * 48 + 4 *
            // 4 = 400, low byte first. Days past 31 or categories past 11 have no place of their
            // own.
            bytes[static_cast<std::size_t>((day - 1) * 48 + category * 4 + i)] =
                static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
    }
    return bytes;
}

std::string SeriesBytes(const std::string& name, const std::vector<std::string>& captions) {
    std::string bytes = name + "\n";
    // The number of captions is a little-endian word whose high byte is fixed at zero; unused
    // caption lines below stay empty but keep their newline.
    bytes += static_cast<char>(captions.size());
    bytes += '\0';
    for (std::size_t i = 0; i < 12; ++i) {
        bytes += (i < captions.size() ? captions[i] : "") + "\n";
    }
    return bytes;
}

const JsonValue* DumpedControl(const ScenarioRun& run, const std::string& dialogTemplate, int id) {
    const JsonValue* dump = nullptr;
    // Goes through to the end without stopping, so that the last dump wins.
    for (const JsonValue& event : run.events) {
        if (event.StringOf("event") == "dump") {
            dump = &event;
        }
    }
    if (dump == nullptr || dump->Find("windows") == nullptr) {
        return nullptr;
    }
    for (const JsonValue& window : dump->Find("windows")->AsArray()) {
        if (window.StringOf("template") != dialogTemplate || window.Find("controls") == nullptr) {
            continue;
        }
        for (const JsonValue& control : window.Find("controls")->AsArray()) {
            // A control without an id counts as -2, so that a search for id -1 does not match it.
            if (control.NumberOf("id", -2) == id) {
                return &control;
            }
        }
    }
    return nullptr;
}

std::string DumpedText(const ScenarioRun& run, const std::string& dialogTemplate, int id) {
    const JsonValue* control = DumpedControl(run, dialogTemplate, id);
    return control == nullptr ? "" : control->StringOf("text");
}

std::vector<std::string> WorkFiles(const ScenarioRun& run) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(run.workDirectory)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tally_scenarios
