#include "tallimo_run.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "tallimo-cli-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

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
    const fs::path out = streams.path() / "out", err = streams.path() / "err";
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0 || !freopen(out.c_str(), "wb", stdout) ||
            !freopen(err.c_str(), "wb", stderr)) {
            _exit(127);
        }
        // No display: the charts' pictures are painted offscreen.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        setenv("HOME", streams.path().c_str(), 1);
        setenv("TALLIMO_DIR", directory.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (streams.path() / "config").c_str(), 1);
        std::vector<std::string> words = {TALLIMO_BIN_DIR "/tallimo"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    run.out = streams.Read("out");
    run.err = streams.Read("err");
    return run;
}
