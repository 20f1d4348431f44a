// A message box's text is measured broken into lines at the box's width, not one line per
// paragraph.
#include "message_text.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog_font.h"

namespace platform::win32 {
namespace {

// Gives each test a memory device context with the dialog font selected, so text can be measured
// without a window. The line height comes from that same font, which lets the tests state expected
// heights in lines.
class MessageTextExtentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dc_ = ::CreateCompatibleDC(nullptr);
        ASSERT_NE(dc_, nullptr);
        font_ = CreateDialogFont("MS Sans Serif", 8);
        ASSERT_NE(font_, nullptr);
        // The previous object is kept so that TearDown can select it again before deleting the
        // font, which must not be deleted while a device context holds it.
        old_ = ::SelectObject(dc_, font_);
        ::TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc_, &metrics);
        lineHeight_ = metrics.tmHeight;
        ASSERT_GT(lineHeight_, 0);
    }
    void TearDown() override {
        ::SelectObject(dc_, old_);
        ::DeleteObject(font_);
        ::DeleteDC(dc_);
    }

    ::HDC dc_ = nullptr;
    ::HFONT font_ = nullptr;
    ::HGDIOBJ old_ = nullptr;
    int lineHeight_ = 0;
};

TEST_F(MessageTextExtentTest, LongParagraphsAreBrokenAtTheGivenWidth) {
    const std::wstring text =
        L"The files have been copied to the target directory, but the program group could not "
        L"be confirmed by the shell that was asked to make it.\n\nYou can start the programs "
        L"from the target directory, and make the group again later by running the installer "
        L"once more with the same choices.";
    const ::SIZE needed = MessageTextExtent(dc_, text, 300);
    EXPECT_LE(needed.cx, 300);
    // Unbroken, the text would take three lines: two paragraphs and the empty line between them.
    // Five needs both paragraphs broken at least once, 2 + 1 + 2.
    EXPECT_GE(needed.cy, 5 * lineHeight_);
}

TEST_F(MessageTextExtentTest, AShortLineTakesOneLine) {
    const ::SIZE needed = MessageTextExtent(dc_, L"No saved statistics.", 300);
    EXPECT_LE(needed.cx, 300);
    EXPECT_EQ(needed.cy, lineHeight_);
}

TEST_F(MessageTextExtentTest, OnlyAnUnbreakableWordWidensTheText) {
    const std::wstring word(80, L'W');
    const ::SIZE needed = MessageTextExtent(dc_, L"In " + word + L" here.", 100);
    // Eighty letters without a blank offer no place to break, so the width goes past the 100 asked
    // for.
    EXPECT_GT(needed.cx, 100);
}

}  // namespace
}  // namespace platform::win32
