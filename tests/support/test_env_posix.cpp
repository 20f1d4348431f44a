/*
 * Implements the test environment helpers with POSIX calls; the environment changes affect the
 * whole test process.
 */
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "test_env.h"

namespace tallimo::testing {

std::string MakeTemporaryDirectory(const std::string& prefix) {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and
    // afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) == nullptr ? std::string() : pattern;
}

void SetEnvironment(const std::string& name, const std::string& value) {
    setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnvironment(const std::string& name) {
    unsetenv(name.c_str());
}

bool SystemHasSymlinks() {
    return true;
}

bool SystemMovesTheWorkingDirectory() {
    return true;
}

bool SystemHasFifos() {
    return true;
}

bool MakeFifo(const std::string& path) {
    return mkfifo(path.c_str(), 0644) == 0;
}

void FailAfterSeconds(unsigned seconds) {
    // Unhandled, SIGALRM ends the process; zero cancels a pending alarm.
    alarm(seconds);
}

}  // namespace tallimo::testing
