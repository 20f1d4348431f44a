// A scratch drive for a test that works through the DOS services in its own process: a fresh
// temporary directory whose `c` folder is mapped as the fixed drive C: and made the current
// directory, with HOME, XDG_CONFIG_HOME and XDG_DATA_HOME pointed into it, so that nothing of
// the user's own settings reaches the test. Faults are cleared and the drive map is reset when
// it is made and when it goes; the variables and the working directory are put back.
//
//   class MyTest : public ::testing::Test { protected: ScratchDrive drive_{"my-test"}; };
//   TEST_F(MyTest, ...) { drive_.Write("SER007.INI", "..."); ... drive_.Read("REP001.TXT") ... }
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "test_env.h"

namespace tallimo::testing {

// Maps `root` as the fixed drive C: and makes C:\ the current directory, as a ScratchDrive does:
// for a child process of a test (child_process.h) that works on the test's drive.
bool UseAsDriveC(const std::filesystem::path& root);

class ScratchDrive {
  public:
    explicit ScratchDrive(const std::string& prefix);
    ~ScratchDrive();
    ScratchDrive(const ScratchDrive&) = delete;
    ScratchDrive& operator=(const ScratchDrive&) = delete;

    // Whether it was made (a failing test says so when not).
    bool made() const { return !base_.empty(); }
    // The root of C:, canonical.
    const std::filesystem::path& root() const { return root_; }

    // A path below the root: HostPath("SRC/a.txt").
    std::filesystem::path HostPath(const std::string& relative) const { return root_ / relative; }
    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;  // "" when it cannot be read
    bool Exists(const std::string& relative) const;
    void MakeDirectory(const std::string& relative) const;
    // The names in a directory below the root (the root itself for ""), as stored, sorted.
    std::vector<std::string> Names(const std::string& relative = "") const;

  private:
    std::filesystem::path base_;
    std::filesystem::path root_;
    std::filesystem::path savedWorkingDirectory_;
    ScopedEnvironment environment_;
};

}  // namespace tallimo::testing
