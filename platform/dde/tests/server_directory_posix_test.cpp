// The servers' directory's modes, links and fallback: Linux's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dde/server_directory.h"
#include "dde_test_support.h"
#include "desktop/xdg_paths.h"

namespace platform::dde {
namespace {

namespace fs = std::filesystem;
using testing::ScratchRuntime;

// Uses lstat, so a symbolic link is judged itself and not its target. The mask drops the file
// type. If the call fails, the zeroed struct gives 0, which never equals the 0700 the tests
// expect.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(DdeServerDirectory, IsMadePrivateUnderTheRuntimeDirectory) {
    ScratchRuntime runtime;
    EXPECT_EQ(ServerDirectory(false), "");  // not there yet, and not made when only looking
    EXPECT_EQ(ServerDirectory(true), runtime.servers());
    // Both levels are checked, since an open parent would let others replace the directory inside
    // it.
    EXPECT_EQ(ModeOf(runtime.path() + "/tallimo"), 0700u);
    EXPECT_EQ(ModeOf(runtime.servers()), 0700u);
    EXPECT_EQ(ServerDirectory(false), runtime.servers());
}

TEST(DdeServerDirectory, ADirectoryThatIsNotOursAloneIsNotUsed) {
    struct Case {
        const char* what;
        // Runs on a directory that was just accepted, so the refusal that follows comes from this
        // one change.
        std::function<void(const ScratchRuntime&)> spoil;
    } cases[] = {
        {"open to the group", [](const ScratchRuntime& r) { chmod(r.servers().c_str(), 0750); }},
        {"open to others",
         [](const ScratchRuntime& r) { chmod((r.path() + "/tallimo").c_str(), 0701); }},
        {"a symbolic link",
         [](const ScratchRuntime& r) {
             // The target gets the correct mode 0700, which leaves the link itself as the only
             // reason to refuse.
             fs::create_directory(r.path() + "/elsewhere");
             chmod((r.path() + "/elsewhere").c_str(), 0700);
             // The name must be free before the link can be made; the directory is still empty, so
             // a plain remove is enough.
             fs::remove(r.servers());
             fs::create_directory_symlink(r.path() + "/elsewhere", r.servers());
         }},
        {"a file",
         [](const ScratchRuntime& r) {
             fs::remove(r.servers());
             std::ofstream(r.servers()) << "x";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchRuntime runtime;
        ASSERT_EQ(ServerDirectory(true), runtime.servers());
        c.spoil(runtime);
        EXPECT_EQ(ServerDirectory(false), "");
        // Asking for creation must not repair or replace what is there either.
        EXPECT_EQ(ServerDirectory(true), "");
    }
}

TEST(DdeServerDirectory, WithoutARuntimeDirectoryTheFallbackIsPrivateToo) {
    ScratchRuntime runtime;  // restores the variable afterwards
    unsetenv("XDG_RUNTIME_DIR");
    // The user's number keeps users apart in the shared /tmp: user 1000 gets /tmp/tallimo-1000.
    // This directory lies outside the scratch one.
    const std::string fallback = "/tmp/tallimo-" + std::to_string(getuid());
    EXPECT_EQ(desktop::PrivateRuntimeDirectory(), fallback);
    EXPECT_TRUE(desktop::IsPrivateDirectory(fallback));
    setenv("XDG_RUNTIME_DIR", "relative/dir", 1);  // not absolute: ignored
    EXPECT_EQ(desktop::PrivateRuntimeDirectory(), fallback);
}

}  // namespace
}  // namespace platform::dde
