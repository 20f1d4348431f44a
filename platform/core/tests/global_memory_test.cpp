/*
 * Checks global memory blocks through their handles: allocating, locking to a pointer, unlocking
 * and freeing, with the results expected for locked, stale, empty and oversized blocks and for
 * injected failures.
 */
#include <cstring>

#include "core_test_support.h"

namespace platform::testing {
namespace {

using CoreGlobalMemoryTest = CoreTest;

TEST_F(CoreGlobalMemoryTest, BlocksKeepTheirSizeFlagsAndLockCount) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 10);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 10u);
    EXPECT_EQ(core::FindBlock(block)->flags, GMEM_MOVEABLE | GMEM_DDESHARE);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[9], 0);  // zero-filled
    std::strcpy(bytes, "command");
    EXPECT_EQ(GlobalLock(block), bytes);  // the block never moves
    // Two locks are held here. Unlocking returns whether any remain, so it is true going from 2 to
    // 1, false going to 0, and false again at 0.
    EXPECT_TRUE(GlobalUnlock(block));     // still locked once
    EXPECT_EQ(GlobalFree(block), block);  // a locked block is not freed
    EXPECT_FALSE(GlobalUnlock(block));    // now unlocked
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "command");
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), HGLOBAL{});
    EXPECT_EQ(GlobalFree(block), block);  // stale now
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
}

TEST_F(CoreGlobalMemoryTest, EmptyAndHugeRequests) {
    HGLOBAL empty = GlobalAlloc(GHND, 0);
    // Zero bytes still give a valid handle, unlike a request too large to meet.
    ASSERT_TRUE(empty);
    EXPECT_EQ(GlobalSize(empty), 0u);
    EXPECT_FALSE(GlobalAlloc(GHND, 0x7FFFFFFF));
}

TEST_F(CoreGlobalMemoryTest, AllocAndLockFailWhenTold) {
    InjectFault("globalalloc", 1);
    // Each name has its own count: the first allocation fails, and later the second lock.
    InjectFault("globallock", 2);
    EXPECT_FALSE(GlobalAlloc(GHND, 4));
    HGLOBAL block = GlobalAlloc(GHND, 4);
    ASSERT_TRUE(block);
    EXPECT_NE(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(core::FindBlock(block)->lockCount, 1);  // the failed lock counted nothing
}

}  // namespace
}  // namespace platform::testing
