/*
 * Checks when the clipboard takes over a global memory block, what reaches the backend and when,
 * and which calls have to fail. The tests allocate a block, offer it with SetClipboardData, then
 * look at the fake backend's clipboard list and at whether the program can still free the block.
 * The order of open, set and close matters, because the backend hears of the data at the close and
 * not before.
 */
#include <cstring>

#include "core_test_support.h"

namespace platform::testing {
namespace {

class CoreClipboardTest : public CoreTest {
  protected:
    // GHND zero-fills the block and the copy leaves out the terminator, so the text ends in a zero
    // only when size is larger than its length.
    HGLOBAL Text(const char* text, DWORD size) {
        HGLOBAL block = GlobalAlloc(GHND, size);
        std::memcpy(GlobalLock(block), text, std::min<std::size_t>(std::strlen(text), size));
        GlobalUnlock(block);
        return block;
    }
};

TEST_F(CoreClipboardTest, ClosingHandsTheTextBeforeTheFirstZeroAndTheBlockSize) {
    HGLOBAL block = Text("report line\r\n", 100);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(fake.clipboard.empty());  // not before the clipboard is closed
    ASSERT_TRUE(CloseClipboard());
    ASSERT_EQ(fake.clipboard.size(), 1u);
    EXPECT_EQ(fake.clipboard[0].format, CF_TEXT);
    EXPECT_EQ(fake.clipboard[0].bytes, "report line\r\n");
    EXPECT_EQ(fake.clipboard[0].size, 100u);
}

TEST_F(CoreClipboardTest, ABlockFilledToItsEndStopsAtItsSize) {
    // Six characters cut to four bytes leave "abcd" with no zero behind it, so the reader has to
    // stop at the block size.
    HGLOBAL block = Text("abcdef", 4);
    OpenClipboard(nullptr);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    ASSERT_EQ(fake.clipboard.size(), 1u);
    EXPECT_EQ(fake.clipboard[0].bytes, "abcd");
}

TEST_F(CoreClipboardTest, TheClipboardOwnsTheBlockAndFreesItWhenEmptied) {
    HGLOBAL first = Text("one", 4);
    OpenClipboard(nullptr);
    SetClipboardData(CF_TEXT, first);
    // GlobalFree returns the handle itself on failure and a null handle on success.
    EXPECT_EQ(GlobalFree(first), first);  // not the program's to free any more
    HGLOBAL second = Text("two", 4);
    SetClipboardData(CF_TEXT, second);  // replaces and frees the first
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalSize(second), 0u);
    CloseClipboard();
    EXPECT_TRUE(fake.clipboard.empty());  // emptied, nothing to hand over
}

TEST_F(CoreClipboardTest, CallsOutsideAnOpenClipboardFail) {
    HGLOBAL block = Text("x", 2);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(SetClipboardData(CF_TEXT, block));
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));  // open already
    EXPECT_FALSE(SetClipboardData(CF_TEXT, HGLOBAL{0x4321}));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(fake.clipboard.empty());
    EXPECT_EQ(GlobalFree(block), HGLOBAL{});  // still the program's
}

TEST_F(CoreClipboardTest, InjectedFaultsLeaveTheBlockWithTheProgram) {
    HGLOBAL block = Text("x", 2);
    // The count of 1 fails just the next call, so the second OpenClipboard goes through.
    InjectFault("clipboard", 1);
    EXPECT_FALSE(OpenClipboard(nullptr));
    ASSERT_TRUE(OpenClipboard(nullptr));
    InjectFault("setclipboarddata", 1);
    EXPECT_FALSE(SetClipboardData(CF_TEXT, block));
    CloseClipboard();
    EXPECT_TRUE(fake.clipboard.empty());
    EXPECT_EQ(GlobalFree(block), HGLOBAL{});
}

}  // namespace
}  // namespace platform::testing
