#include "tallimo_run.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "run_process.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace {

// Far longer than any run takes; a program that hangs is killed then and the run fails.
constexpr int kTimeoutSeconds = 120;

}  // namespace

TemporaryFolder::TemporaryFolder()
    : path_(tallimo::testing::MakeTemporaryDirectory("tallimo-cli-test")) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TemporaryFolder::Write(const std::string& name, const std::string& bytes) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TemporaryFolder::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
