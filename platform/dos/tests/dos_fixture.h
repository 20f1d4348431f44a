// A scratch drive for each test (tests/support/scratch_drive.h): a fresh temporary directory
// mapped as C: and made the current directory, with nothing of the user's own settings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/dos.h"
#include "scratch_drive.h"

namespace platform::testing {

class DosFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        drive_ = std::make_unique<tallimo::testing::ScratchDrive>("tallimo-dos");
        ASSERT_TRUE(drive_->made());
        root_ = drive_->root();
    }
    void TearDown() override { drive_.reset(); }

    // A path below the scratch directory: HostPath("SRC/a.txt").
    std::filesystem::path HostPath(const std::string& relative) const {
        return drive_->HostPath(relative);
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        drive_->Write(relative, bytes);
    }
    std::string Read(const std::string& relative) const { return drive_->Read(relative); }
    bool Exists(const std::string& relative) const { return drive_->Exists(relative); }
    void MakeDirectory(const std::string& relative) const { drive_->MakeDirectory(relative); }

    // All the bytes an open handle reads from where it stands.
    static std::string ReadHandle(int handle) {
        std::string bytes;
        char buffer[64];
        UINT got = 0;
        do {
            EXPECT_EQ(DosRead(handle, buffer, sizeof buffer, &got), DOS_OK);
            bytes.append(buffer, got);
        } while (got == sizeof buffer);
        return bytes;
    }
    static void WriteHandle(int handle, const std::string& bytes) {
        UINT done = 0;
        ASSERT_EQ(DosWrite(handle, bytes.data(), static_cast<UINT>(bytes.size()), &done), DOS_OK);
        ASSERT_EQ(done, bytes.size());
    }

    // The canonical scratch directory, the root of C:.
    std::filesystem::path root_;

  private:
    std::unique_ptr<tallimo::testing::ScratchDrive> drive_;
};

}  // namespace platform::testing
