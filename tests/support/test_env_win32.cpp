#include <stdlib.h>
#include <windows.h>

#include <filesystem>
#include <random>
#include <system_error>

#include "test_env.h"

namespace tallimo::testing {

// create_directory reports whether it made the directory, so two processes never get the same.
std::string MakeTemporaryDirectory(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return {};
    }
    std::mt19937_64 random(std::random_device{}() ^ GetCurrentProcessId() ^ GetTickCount64());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / (prefix + "-" + std::to_string(random() % 1000000000));
        if (std::filesystem::create_directory(candidate, error)) {
            return candidate.string();
        }
    }
    return {};
}

// _putenv_s changes the C runtime's copy (getenv) and the process's (child processes) alike.
void SetEnvironment(const std::string& name, const std::string& value) {
    _putenv_s(name.c_str(), value.c_str());
}

void UnsetEnvironment(const std::string& name) {
    _putenv_s(name.c_str(), "");
}

bool SystemHasSymlinks() {
    return false;
}

bool SystemMovesTheWorkingDirectory() {
    return false;
}

bool SystemHasFifos() {
    return false;
}

bool MakeFifo(const std::string&) {
    return false;
}

void FailAfterSeconds(unsigned) {}

}  // namespace tallimo::testing
