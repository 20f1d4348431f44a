// The single-copy lock: a second holder is refused while the first holds it (a lock file on
// Linux, a named mutex on Windows).
#include "single_copy_lock.h"

#include <gtest/gtest.h>

#include <memory>

#include "single_copy_lock_fixture.h"

namespace platform::entry {
namespace {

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

}  // namespace
}  // namespace platform::entry
