// The lock file on Linux: where it lives, and a copy that dies holding it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "desktop/xdg_paths.h"
#include "single_copy_lock.h"
#include "single_copy_lock_fixture.h"

namespace platform::entry {
namespace {

TEST_F(HeadlessSingleCopyLock, ACopyThatDiesLeavesNoLock) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleCopyLock lock;
        // Dies holding the lock, without any clean-up.
        _exit(lock.Acquire("tallorep") ? 0 : 1);
    }
    int status = 0;
    // Waiting for the child makes sure its descriptor is closed before the parent tries the same
    // lock.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The file outlives its holder, and that is no obstacle: the lock lies on the open descriptor,
    // not in the file's existence.
    EXPECT_TRUE(std::filesystem::exists(directory_ + "/tallimo-tallorep.lock"));
    SingleCopyLock lock;
    EXPECT_TRUE(lock.Acquire("tallorep"));
}

// '/' and the blank become '_' while the dots stay, so "../x y" ends up as ".._x_y", one file name
// that cannot climb out of the directory.
TEST_F(HeadlessSingleCopyLock, KeepsOddProgramNamesInsideTheDirectory) {
    SingleCopyLock lock;
    EXPECT_TRUE(lock.Acquire("../x y"));
    EXPECT_TRUE(std::filesystem::exists(directory_ + "/tallimo-.._x_y.lock"));
}

TEST_F(HeadlessSingleCopyLock, FallsBackToAPrivateTmpDirectory) {
    // Undoes what SetUp pointed at the test's folder.
    tallimo::testing::UnsetEnvironment("XDG_RUNTIME_DIR");
    std::string directory = desktop::PrivateRuntimeDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory, "/tmp/tallimo-" + std::to_string(getuid()));
    struct stat info {};
    ASSERT_EQ(stat(directory.c_str(), &info), 0);
    // No permission bit may be set for the group or for others.
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

}  // namespace
}  // namespace platform::entry
