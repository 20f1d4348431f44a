// A scratch drive for each test of the counting program's files (tests/support/scratch_drive.h):
// a fresh temporary directory mapped as C: and made current, with nothing of the user's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scratch_drive.h"
#include "store/file_update.h"
#include "words.h"

class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        drive_ = std::make_unique<tallimo::testing::ScratchDrive>("tally-store");
        ASSERT_TRUE(drive_->made());
        root_ = drive_->root();
    }
    void TearDown() override { drive_.reset(); }

    std::filesystem::path HostPath(const std::string& name) const { return drive_->HostPath(name); }
    void Write(const std::string& name, const std::string& bytes) const {
        drive_->Write(name, bytes);
    }
    std::string Read(const std::string& name) const { return drive_->Read(name); }
    bool Exists(const std::string& name) const { return drive_->Exists(name); }
    // The names in the directory, as stored, sorted.
    std::vector<std::string> Names() const { return drive_->Names(); }

    std::filesystem::path root_;

  private:
    std::unique_ptr<tallimo::testing::ScratchDrive> drive_;
};

// Bytes of little-endian words and counts, for expected files.
using tallimo::testing::Words;
std::string Count32(std::int32_t value);

// The change of an update that puts `contents` in place of whatever the file held.
FileChange SetTo(const std::string& contents);
