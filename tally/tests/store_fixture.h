// A scratch drive for each test of the counting program's files: a fresh temporary directory
// mapped as C: and made current, with the home, settings and data directories inside it, so
// nothing of the user's own reaches the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path Linux(const std::string& name) const { return root_ / name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // The names in the directory, as stored, sorted.
    std::vector<std::string> Names() const;

    std::filesystem::path root_;

  private:
    std::filesystem::path base_;
    std::filesystem::path savedWorkingDirectory_;
};

// Bytes of little-endian words and counts, for expected files.
std::string Words(std::initializer_list<int> words);
std::string Count32(std::int32_t value);
