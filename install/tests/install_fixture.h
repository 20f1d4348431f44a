// A scratch drive C: for the installer's steps: a source directory with the product files, a
// system directory, and the installer's record set up as the OK sequence leaves it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fake_installer_ui.h"
#include "installer_state.h"
#include "platform/types.h"
#include "scratch_drive.h"

namespace install::testing {

class InstallFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A path below the scratch drive's root, "SRC/tallo.exe".
    std::filesystem::path HostPath(const std::string& relative) const { return root_ / relative; }
    std::filesystem::path Found(const std::string& relative) const;
    void WriteBytes(const std::string& relative, const std::string& bytes) const;
    // Read and looked up without regard to case, as the programs see files.
    std::string ReadBytes(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    // Exactly this name, in this case (Windows would find it in any case).
    bool ExistsAsNamed(const std::string& relative) const;

    // The packed DOS date and time of a file, by its DOS name; set them.
    static void SetDosTime(const std::string& dosName, platform::WORD date, platform::WORD time);
    static platform::WORD DosDateOf(const std::string& dosName);
    static platform::WORD DosTimeOf(const std::string& dosName);

    // Sets targetPath and targetTail as the name rules leave them.
    static void Target(const std::string& path, const std::string& tail);

    std::filesystem::path root_;

  private:
    std::unique_ptr<tallimo::testing::ScratchDrive> drive_;
};

// The product files the fixture puts into SRC, with their sizes.
struct ProductFile {
    const char* name;
    std::size_t size;
};
extern const ProductFile kProductFiles[5];
std::string PatternBytes(std::size_t size, int seed);

}  // namespace install::testing
