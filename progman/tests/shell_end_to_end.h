// What the two systems' tests of the installer and the real shell as two programs share: the
// product disk, the installer's scenarios and what they show.
#pragma once

#include <string>
#include <vector>

#include "run_scenario.h"

namespace tallimo::testing {

inline constexpr char kInstaller[] = TALLIMO_BIN_DIR "/install";
inline constexpr char kShell[] = TALLIMO_BIN_DIR "/progman";
inline constexpr char kCompleted[] = "          Installation completed          ";

// The installer's own stand-in for the shell is absent: only the real shell can answer. The wait
// keeps the completion box for the answer after it.
inline constexpr char kInstallWithTheShellRunning[] =
    "progman absent\n"
    "click 1\n"
    "answer Yes\n"
    "wait 10000\n"
    "answer OK\n";
// The same where no shell runs: the installer starts the real one (`exec real`).
inline constexpr char kInstallStartingTheShell[] =
    "exec real\n"
    "progman absent\n"
    "click 1\n"
    "answer Yes\n"
    "wait 7000\n"
    "answer OK\n";

// A run with the product's files in its work directory.
inline ScenarioOptions WithTheProduct() {
    const std::pair<const char*, std::size_t> files[] = {{"ctl3dv2.dll", 700},
                                                         {"tallo.exe", 1536},
                                                         {"tallorep.exe", 2000},
                                                         {"tallo.hlp", 512},
                                                         {"readme.txt", 90}};
    ScenarioOptions options;
    for (const auto& [name, size] : files) {
        options.files.emplace_back(name, std::string(size, 'x'));
    }
    return options;
}

inline std::vector<std::string> MessageBoxTexts(const ScenarioRun& run) {
    std::vector<std::string> boxes;
    for (const JsonValue& box : run.Events("messagebox")) {
        boxes.push_back(box.StringOf("text"));
    }
    return boxes;
}

}  // namespace tallimo::testing
