#include "tallimo_run.h"

#include "run_process.h"

namespace fs = std::filesystem;

namespace {

// Far longer than any run takes; a program that hangs is killed then and the run fails.
constexpr int kTimeoutSeconds = 120;

}  // namespace

TallimoRun RunTallimo(const std::vector<std::string>& arguments, const fs::path& directory) {
    TallimoRun run;
    TemporaryFolder streams;
    // No display: the charts' pictures are painted offscreen.
    const std::vector<std::string> environment = tallimo::testing::EnvironmentWith({
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"QT_QPA_PLATFORM", std::nullopt},
        {"HOME", streams.path().string()},
        {"TALLIMO_DIR", directory.string()},
        {"XDG_CONFIG_HOME", (streams.path() / "config").string()},
    });
    std::string failure;
    run.status =
        tallimo::testing::RunProcess(TALLIMO_BIN_DIR "/tallimo", arguments, environment,
                                     directory.string(), (streams.path() / "out").string(),
                                     (streams.path() / "err").string(), kTimeoutSeconds, &failure);
    run.out = streams.Read("out");
    run.err = streams.Read("err");
    if (!failure.empty()) {
        run.err += "(test: " + failure + ")\n";
    }
    return run;
}
