// A fresh temporary directory for a test, removed with the object, with its files read and
// written by name.
#pragma once

#include <filesystem>
#include <string>

namespace tallimo::testing {

class TemporaryFolder {
  public:
    // Named `prefix` and a unique tail; its path is empty when none could be made.
    explicit TemporaryFolder(const std::string& prefix = "tallimo-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A file below it (its directories are made), and one's bytes ("" when it cannot be read).
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

}  // namespace tallimo::testing
