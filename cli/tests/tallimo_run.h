// Running the built `tallimo` in a directory of statistics files, for the tests: its exit
// status and what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TallimoRun {
    int status = -1;  // -1: killed or never ran
    std::string out, err;
};

// Runs tallimo with `arguments` in `directory` (also its --dir unless given), with HOME and
// TALLIMO_DIR pointing elsewhere so nothing of the user's own is read.
TallimoRun RunTallimo(const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory);

// A fresh temporary directory, removed with the object.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

  private:
    std::filesystem::path path_;
};
