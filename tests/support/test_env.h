// What tests need of the system that POSIX and Windows spell differently: a fresh private
// directory and the process environment.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallimo::testing {

// A new empty directory under the system's temporary directory, named `prefix` and a unique
// tail; "" when none can be made. The path uses the system's own separators.
std::string MakeTemporaryDirectory(const std::string& prefix);

void SetEnvironment(const std::string& name, const std::string& value);
void UnsetEnvironment(const std::string& name);

// Variables changed for a while: the value each had before its first change is kept, and
// Restore (or the end of the object) gives it back, or unsets a variable that was unset.
class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() { Restore(); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value) {
        Keep(name);
        SetEnvironment(name, value);
    }
    void Unset(const std::string& name) {
        Keep(name);
        UnsetEnvironment(name);
    }
    void Restore() {
        for (auto entry = kept_.rbegin(); entry != kept_.rend(); ++entry) {
            if (entry->second) {
                SetEnvironment(entry->first, *entry->second);
            } else {
                UnsetEnvironment(entry->first);
            }
        }
        kept_.clear();
    }

  private:
    void Keep(const std::string& name) {
        for (const auto& entry : kept_) {
            if (entry.first == name) {
                return;
            }
        }
        const char* value = std::getenv(name.c_str());
        kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// Whether the C++ library can make symbolic links here (MinGW's cannot on Windows).
bool SystemHasSymlinks();

// The first line of a test that plants symbolic links: it is skipped, and says why, where they
// cannot be made.
#define TALLIMO_NEEDS_SYMLINKS()                  \
    if (!::tallimo::testing::SystemHasSymlinks()) \
    GTEST_SKIP() << "needs symbolic links, which this system's C++ library cannot make"

// Whether a directory that is some process's working directory can be renamed (Linux) or not
// (Windows).
bool SystemMovesTheWorkingDirectory();

// Whether the file system has FIFOs (Linux does, Windows not); MakeFifo makes one at `path`.
bool SystemHasFifos();
bool MakeFifo(const std::string& path);
// Ends the test process after `seconds` unless called again with 0 first: a guard for a call
// that might block for ever (Linux; on Windows ctest's time-out stands in).
void FailAfterSeconds(unsigned seconds);

}  // namespace tallimo::testing
