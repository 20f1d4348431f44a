// The fuzz targets' private home: what a target does on C: stays inside it, on every system.
#include "private_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/dos.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzPrivateHome, DriveCIsTheHomeNotTheMachinesOwn) {
    const fs::path& home = fuzz::UsePrivateHome();
    fs::create_directories(home / "TALLIMO");
    const std::optional<std::string> host = platform::ToHostPath("C:\\TALLIMO");
    ASSERT_TRUE(host.has_value());
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(fs::path(*host), home / "TALLIMO", error)) << *host;
}

// A target's scratch directory (a working directory of its own) has a DOS name on C: too.
TEST(FuzzPrivateHome, ScratchDirectoriesAreOnC) {
    const fs::path& home = fuzz::UsePrivateHome();
    const fs::path scratch = fs::temp_directory_path() / "scratch";
    fs::create_directories(scratch);
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(scratch.parent_path(), home / "tmp", error)) << scratch;
    const std::optional<std::string> host = platform::ToHostPath("C:\\TMP\\SCRATCH");
    ASSERT_TRUE(host.has_value());
    EXPECT_TRUE(fs::equivalent(fs::path(*host), scratch, error)) << *host;
}

}  // namespace
