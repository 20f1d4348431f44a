// The single-copy lock: a second holder is refused, and a copy that dies leaves no lock behind.
#include "single_copy_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop/xdg_paths.h"

namespace platform::entry {
namespace {

class HeadlessSingleCopyLock : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lock-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old != nullptr) {
            saved_ = old;
        }
        setenv("XDG_RUNTIME_DIR", directory_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        std::filesystem::remove_all(directory_);
    }

    std::string directory_;
    std::optional<std::string> saved_;
};

TEST_F(HeadlessSingleCopyLock, SecondHolderIsRefusedUntilTheFirstLets_go) {
    auto first = std::make_unique<SingleCopyLock>();
    EXPECT_TRUE(first->Acquire("tallorep"));
    SingleCopyLock second;
    EXPECT_FALSE(second.Acquire("tallorep"));
    SingleCopyLock other;
    EXPECT_TRUE(other.Acquire("install"));  // each program has its own lock
    first.reset();
    EXPECT_TRUE(second.Acquire("tallorep"));
}

TEST_F(HeadlessSingleCopyLock, ACopyThatDiesLeavesNoLock) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleCopyLock lock;
        // Dies holding the lock, without any clean-up.
        _exit(lock.Acquire("tallorep") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(directory_ + "/tallimo-tallorep.lock"));
    SingleCopyLock lock;
    EXPECT_TRUE(lock.Acquire("tallorep"));
}

TEST_F(HeadlessSingleCopyLock, KeepsOddProgramNamesInsideTheDirectory) {
    SingleCopyLock lock;
    EXPECT_TRUE(lock.Acquire("../x y"));
    EXPECT_TRUE(std::filesystem::exists(directory_ + "/tallimo-.._x_y.lock"));
}

TEST_F(HeadlessSingleCopyLock, FallsBackToAPrivateTmpDirectory) {
    unsetenv("XDG_RUNTIME_DIR");
    std::string directory = desktop::PrivateRuntimeDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory, "/tmp/tallimo-" + std::to_string(getuid()));
    struct stat info {};
    ASSERT_EQ(stat(directory.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

}  // namespace
}  // namespace platform::entry
