/*
 * Builds the input files of a report scenario as pairs of file name and bytes, runs the program on
 * them, and reads the recorded run back. A test puts the pairs into the scenario options, starts
 * the run and then hands the result to the checks. Message boxes and dumped controls come from the
 * run's events, leftover report files from its work directory, so that directory must still exist
 * when they are listed.
 */
#include "report_scenarios.h"

#include <filesystem>

#include "testing/statistics_files.h"

namespace report_scenarios {

ScenarioRun RunReportProgram(const std::string& scenario, const ScenarioOptions& options) {
    return tallimo::testing::RunScenario(TALLIMO_BIN_DIR "/tallorep", scenario, options);
}

std::pair<std::string, std::string> SeriesFile(int series, const std::string& name,
                                               const std::vector<std::string>& captions) {
    std::vector<std::string> lines = captions;
    // The lines are padded with empty strings to 12, while the count passed below comes from the
    // captions themselves: the two default captions give a count of 2 and ten empty lines.
    lines.resize(12);
    return {SeriesDefinitionName(series),
            SeriesDefinitionBytes(name, static_cast<std::int16_t>(captions.size()), lines)};
}

std::pair<std::string, std::string> MonthFile(int series, int month, int year) {
    MonthCounts counts{};
    counts.count[0][0] = 1;
    return {MonthDataName(series, month, year), MonthDataBytes(counts)};
}

std::pair<std::string, std::string> TalloIniFile(int currentSeries, int hidden) {
    std::string bytes(16, '\0');
    // Low byte first: series 900 is 0x0384, so offset 4 gets 0x84 and offset 5 gets 0x03.
    bytes[4] = static_cast<char>(currentSeries & 0xFF);
    bytes[5] = static_cast<char>((currentSeries >> 8) & 0xFF);
    bytes[14] = static_cast<char>(hidden & 0xFF);
    return {"tallo.ini", bytes};
}

std::string SettingsBytes(std::initializer_list<int> words) {
    std::string bytes;
    for (int w : words) {
        // Each word takes two bytes, low byte first, so 3 becomes 03 00 and -1 becomes FF FF.
        bytes += static_cast<char>(w & 0xFF);
        bytes += static_cast<char>((w >> 8) & 0xFF);
    }
    return bytes;
}

std::string BoxesOf(const ScenarioRun& run) {
    return tallimo::testing::Describe(run.Events("messagebox"));
}

void ExpectBoxes(const ScenarioRun& run, const std::vector<ExpectedBox>& boxes) {
    std::vector<JsonValue> seen = run.Events("messagebox");
    // A different number of boxes ends the check here, which keeps seen[i] in range below. It ends
    // only this function; the calling test goes on.
    ASSERT_EQ(seen.size(), boxes.size()) << BoxesOf(run) << "\n" << run.Summary();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "message box " << i + 1 << ": " << seen[i].Write());
        const ExpectedBox& box = boxes[i];
        EXPECT_EQ(seen[i].StringOf("text"), box.text);
        EXPECT_EQ(seen[i].StringOf("caption"), box.caption);
        EXPECT_EQ(seen[i].StringOf("icon"), box.icon);
        EXPECT_EQ(seen[i].StringOf("buttons"), box.buttons);
        EXPECT_EQ(seen[i].StringOf("answer"), box.answer);
        const JsonValue* owner = seen[i].Find("owner");
        // The event must carry an owner member even for a box without an owner; that case is a
        // JSON null, not a missing member.
        ASSERT_NE(owner, nullptr);
        if (box.owner.empty()) {
            EXPECT_TRUE(owner->IsNull());
        } else {
            EXPECT_EQ(owner->AsString(), box.owner);
        }
    }
}

const JsonValue* DumpedControl(const ScenarioRun& run, int id) {
    // The pointer must point into the run itself, so the last dump is looked up in its events.
    const JsonValue* dump = nullptr;
    for (const JsonValue& event : run.events) {
        if (event.StringOf("event") == "dump") {
            // No break here: a later dump replaces an earlier one, so the last one counts.
            dump = &event;
        }
    }
    if (dump == nullptr) {
        return nullptr;
    }
    const JsonValue* windows = dump->Find("windows");
    if (windows == nullptr) {
        return nullptr;
    }
    for (const JsonValue& window : windows->AsArray()) {
        if (window.StringOf("template") != "200") {
            continue;
        }
        const JsonValue* controls = window.Find("controls");
        if (controls == nullptr) {
            return nullptr;
        }
        for (const JsonValue& control : controls->AsArray()) {
            if (control.NumberOf("id", -2) == id) {
                return &control;
            }
        }
    }
    return nullptr;
}

std::vector<std::string> ReportFilesLeft(const ScenarioRun& run) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(run.workDirectory)) {
        std::string name = entry.path().filename().string();
        // The name "rep.tmp" has exactly 7 characters, so a match needs at least one more between
        // prefix and extension.
        if (name.size() > 7 && name.rfind("rep", 0) == 0 &&
            name.substr(name.size() - 4) == ".tmp") {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace report_scenarios
