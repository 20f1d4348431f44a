// The backends for running with nobody at the screen: what a quiet one answers, and how an
// unattended one takes its place and answers the boxes.
#include "platform/quiet_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/win.h"

namespace platform::testing {
namespace {

class QuietBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCoreState();
        SetBackend(nullptr);
    }
    void TearDown() override {
        SetBackend(nullptr);
        ResetCoreState();
    }
};

// What an unattended backend keeps of the boxes it answered.
class KeepingBackend : public UnattendedBackend {
  public:
    std::vector<std::string> texts;
    void MessageBoxOpened(HWND, const MessageBoxInfo& info) override { texts.push_back(info.text); }
};

void ExpectNothingLeavesTheProgram() {
    EXPECT_EQ(WinExec("notepad.exe report.txt", 1), 2u);  // file not found
    EXPECT_FALSE(WinHelp(HWND{}, "tallo.hlp", 1, 0));
    char file[64] = "report.txt";
    OPENFILENAME save;
    save.lpstrFile = file;
    save.nMaxFile = sizeof file;
    EXPECT_FALSE(GetSaveFileName(&save));
    EXPECT_EQ(CommDlgExtendedError(), 0u);  // cancelled, not failed
    EXPECT_STREQ(file, "report.txt");
    PRINTDLG print;
    EXPECT_FALSE(PrintDlg(&print));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(GetTickCount(), 0u);
}

TEST_F(QuietBackendTest, WithNoBackendSetCoreStandsOnAQuietOne) {
    ASSERT_EQ(CurrentBackend(), nullptr);
    ExpectNothingLeavesTheProgram();
}

TEST_F(QuietBackendTest, AnUnattendedBackendIsQuietToo) {
    UnattendedBackend backend;
    ExpectNothingLeavesTheProgram();
}

TEST_F(QuietBackendTest, AnUnattendedBackendIsCurrentWhileItLives) {
    QuietBackend outer;
    SetBackend(&outer);
    {
        UnattendedBackend first;
        EXPECT_EQ(CurrentBackend(), &first);
        {
            UnattendedBackend second;
            EXPECT_EQ(CurrentBackend(), &second);
        }
        EXPECT_EQ(CurrentBackend(), &first);
    }
    EXPECT_EQ(CurrentBackend(), &outer);
}

TEST_F(QuietBackendTest, EveryBoxIsAnsweredWithItsFirstButton) {
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDOK},  // the first button, not the default one
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNOCANCEL, IDYES},
        {MB_RETRYCANCEL | MB_ICONSTOP, IDRETRY},
    };
    KeepingBackend backend;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(MessageBox(HWND{}, "Replace the file?", "Tallimo", c.type), c.answer);
    }
    EXPECT_EQ(backend.texts, std::vector<std::string>(std::size(cases), "Replace the file?"));
    EXPECT_TRUE(TopLevelWindows().empty());  // every box is gone again
}

TEST_F(QuietBackendTest, WithNoBoxOpenThereIsNothingToClick) {
    UnattendedBackend backend;
    EXPECT_FALSE(ClickFirstButtonOfOpenBox());
    EXPECT_FALSE(backend.WaitForInput(std::nullopt));
}

}  // namespace
}  // namespace platform::testing
