// A scratch drive for each test: a fresh temporary directory mapped as C:, made the current
// directory, with the home, settings and data directories pointed into it so that nothing of
// the user's own settings reaches the test. Each test runs in its own process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos.h"

namespace platform::testing {

class DosFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A path below the scratch directory: Linux("SRC/a.txt").
    std::filesystem::path Linux(const std::string& relative) const { return root_ / relative; }
    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    void MakeDirectory(const std::string& relative) const;

    // The canonical scratch directory, the root of C:.
    std::filesystem::path root_;

  private:
    std::filesystem::path base_;
    std::filesystem::path savedWorkingDirectory_;
};

}  // namespace platform::testing
