// A fresh temporary directory for a test, removed with the object, with its files read and
// written by name. It can stand in for the user's places while it lives: variables pointed at
// folders inside it (HOME, XDG_*), and the working directory moved into it. Both are put back
// before the folder is removed.
#pragma once

#include <filesystem>
#include <string>

#include "test_env.h"

namespace tallimo::testing {

class TemporaryFolder {
  public:
    // Named `prefix` and a unique tail; its path is canonical, and empty when none could be
    // made.
    explicit TemporaryFolder(const std::string& prefix = "tallimo-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A file below it (its directories are made), and one's bytes ("" when it cannot be read).
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

    // Points `variable` at `folder` below it ("" for the folder itself), made first and for
    // its owner alone (a runtime directory must be), until PutBack.
    void Point(const std::string& variable, const std::string& folder = "");
    // Any other variable changed until PutBack.
    void Set(const std::string& variable, const std::string& value) {
        environment_.Set(variable, value);
    }
    void Unset(const std::string& variable) { environment_.Unset(variable); }
    // Makes `directory` the working directory until PutBack.
    void Enter(const std::filesystem::path& directory);
    // The working directory and the variables as they were; the end does it too.
    void PutBack();

  private:
    std::filesystem::path path_;
    std::filesystem::path savedWorkingDirectory_;
    ScopedEnvironment environment_;
};

}  // namespace tallimo::testing
