#include "group_conversation.h"

#include <gtest/gtest.h>

#include "conversation_backend.h"
#include "group_command.h"
#include "install_dialog.h"
#include "install_resources.h"
#include "installer_state.h"
#include "platform/backend.h"
#include "platform/win.h"

namespace install::testing {
namespace {

using namespace platform;

const std::string kNoAnswerText =
    "The Tallimo files have been successfully copied to the directory you specified.\r\n\n"
    "However, Installation can't confirm that the new Tallimo program items and group have been "
    "created, because it has not received the expected response from Program Manager.  "
    "Installation may be incompatable with some substitutes for Program Manager.\r\n\nFor "
    "information on creating Tallimo program items, see the README.TXT Manual Installation topic "
    "or your substitute shell's documentation.";
const std::string kCompletedText = "          Installation completed          ";
const std::string kCompletedCaption = "             Tallimo             ";
const std::string kCreating = "Creating Tallimo program group ...";
const std::string kSecondAttempt = "Making second attempt to contact Program Manager ...";

// The installer's dialog during the conversation, as the OK sequence leaves it after Yes.
BOOL ConversationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_TIMER:
            return OnConversationTimer(dialog);
        case WM_DDE_ACK:
            // In a DDE acknowledgement wParam carries the handle of the sending window; lParam is
            // passed on untouched for OnDdeAck to read.
            return OnDdeAck(dialog, HWND(wParam), lParam);
        default:
            return FALSE;
    }
}

class InstallConversation : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCoreState();
        ClearFaults();
        RegisterInstallResources();
        // The record is global and outlives a test, so it is replaced whole; otherwise a server
        // window, timer flag or conversation state from an earlier test would carry over.
        installer = InstallerState{};
        installer.windowTitle = kWindowTitle;
        installer.targetPath = "C:\\TALLIMO";
        installer.libraryPlaced = true;
        installer.busy = true;

        WNDCLASS wc;
        wc.lpfnWndProc = InstallMainWndProc;
        wc.lpszClassName = "tinstall";
        ASSERT_NE(RegisterClass(&wc), 0);
        installer.mainWindow = CreateWindow("tinstall", kWindowTitle, WS_OVERLAPPEDWINDOW, 0, 0,
                                            100, 100, nullptr, 0, HINSTANCE{}, nullptr);
        dialog_ =
            CreateDialog(HINSTANCE{}, "D_DRIVE", installer.mainWindow, ConversationDialogProc);
        ASSERT_TRUE(dialog_);
        ShowWindow(dialog_, SW_SHOW);
        ShowStatusView(dialog_);
    }
    void TearDown() override {
        EXPECT_TRUE(backend_.answers.empty());
        ResetCoreState();
        ClearFaults();
    }

    // The message loop, until the installer has ended.
    void RunToEnd() {
        MSG msg;
        // GetMessage returns 0 when it takes WM_QUIT, so the loop ends once the installer has
        // posted its quit message. Both windows must be gone by then.
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        EXPECT_FALSE(IsWindow(installer.mainWindow));
        EXPECT_FALSE(IsWindow(dialog_));
    }

    bool StatusShownAt(const std::string& text, DWORD ms) const {
        // Searches the whole list for an exact pair of text and time, so a test can ask for one
        // status without fixing the order or number of the others.
        for (const auto& [shown, at] : backend_.statuses) {
            if (shown == text && at == ms) {
                return true;
            }
        }
        return false;
    }

    ConversationBackend backend_;
    HWND dialog_;
};

TEST_F(InstallConversation, ARunningShellAnswersInsideTheBroadcast) {
    ShellLog shell;
    const HWND shellWindow = CreateStandInShell(&shell);
    StartGroupConversation(dialog_);
    // The answer came nested in the broadcast: no timer, the command is on its way.
    EXPECT_EQ(installer.serverWindow, shellWindow);
    EXPECT_FALSE(installer.timerActive);
    EXPECT_EQ(installer.conversationState, ConversationState::CommandPosted);
    // Only the broadcast is in the log so far: the command is posted, not sent, so the shell
    // receives it when RunToEnd pumps the messages.
    EXPECT_EQ(shell.events, (std::vector<std::string>{"initiate"}));
    EXPECT_EQ(shell.clients, (std::vector<HWND>{dialog_}));
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);  // ours and the answer's, all deleted

    RunToEnd();
    EXPECT_EQ(shell.events,
              (std::vector<std::string>{"initiate", "execute " + BuildGroupCommand("C:\\TALLIMO"),
                                        "terminate"}));
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].info.text, kCompletedText);
    EXPECT_EQ(backend_.boxes[0].info.caption, kCompletedCaption);
    EXPECT_EQ(backend_.boxes[0].info.type, MB_OK);
    EXPECT_FALSE(backend_.boxes[0].ownerVisible);  // the dialog was hidden first
    EXPECT_TRUE(backend_.execs.empty());
    // The clock has not moved, because an answer inside the broadcast leaves nothing to wait for.
    EXPECT_EQ(backend_.now, 0u);
    EXPECT_TRUE(StatusShownAt(kCreating, 0));
}

TEST_F(InstallConversation, TheLibraryWarningComesBeforeTheCompletion) {
    // With this flag false a successful end opens two boxes instead of one: the warning at index 0
    // and the completion at index 1.
    installer.libraryPlaced = false;
    ShellLog shell;
    CreateStandInShell(&shell);
    StartGroupConversation(dialog_);
    RunToEnd();
    ASSERT_EQ(backend_.boxes.size(), 2u);
    EXPECT_EQ(backend_.boxes[0].info.text,
              "CTL3DV2.DLL was not copied to your WINDOWS SYSTEM directory.  If Tallimo gives you "
              "an error message about this, see \"Installation\" or \"Trouble Shooting\" in "
              "README.TXT");
    EXPECT_EQ(backend_.boxes[0].info.caption, kWindowTitle);
    EXPECT_EQ(backend_.boxes[1].info.text, kCompletedText);
}

TEST_F(InstallConversation, AShellStartedByTheInstallerAnswersTheSecondBroadcast) {
    ShellLog shell;
    // The shell window is made inside the program start, so the first broadcast finds nobody and
    // only the second can be answered. The lambda refers to the local log, so it may run only
    // while this test body does.
    backend_.onExec = [&shell](const std::string& command) {
        if (command == "progman.exe") {
            CreateStandInShell(&shell);
        }
    };
    StartGroupConversation(dialog_);
    EXPECT_TRUE(installer.timerActive);
    EXPECT_NE(GlobalFindAtom("PROGMAN"), 0);  // kept for the second broadcast
    RunToEnd();
    ASSERT_EQ(backend_.execs.size(), 1u);
    // The first wait ends at 2000 ms with the program start. The second broadcast follows 4000 ms
    // later, at 6000 ms, and its answer leads to the completion box without further delay.
    EXPECT_EQ(backend_.execs[0], (std::pair<std::string, DWORD>{"progman.exe", 2000}));
    EXPECT_TRUE(StatusShownAt(kSecondAttempt, 2000));
    EXPECT_TRUE(StatusShownAt(kCreating, 6000));
    ASSERT_EQ(shell.events.size(), 3u);
    EXPECT_EQ(shell.events[2], "terminate");
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].info.text, kCompletedText);
    EXPECT_EQ(backend_.boxes[0].atMs, 6000u);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
}

TEST_F(InstallConversation, NoShellAtAllEndsAfterEightSecondsWithoutCompletion) {
    StartGroupConversation(dialog_);
    RunToEnd();
    ASSERT_EQ(backend_.execs.size(), 1u);
    EXPECT_EQ(backend_.execs[0].second, 2000u);
    ASSERT_EQ(backend_.boxes.size(), 1u);
    const OpenedBox& box = backend_.boxes[0];
    EXPECT_EQ(box.info.text, kNoAnswerText);
    EXPECT_EQ(box.info.caption, kWindowTitle);
    EXPECT_EQ(box.info.type, MB_OK | MB_ICONEXCLAMATION);
    // 2000 ms up to the program start, 4000 ms up to the second broadcast and 2000 ms more without
    // an answer add up to 8000.
    EXPECT_EQ(box.atMs, 8000u);
    // Unlike the successful end, which hides the dialog first, this one keeps it visible with its
    // entry controls back behind the box.
    EXPECT_TRUE(box.ownerVisible);
    EXPECT_EQ(box.entryViewShown, (std::vector<bool>{true, true, true, true}));
    // The atom kept for the second broadcast has to be released on this way out too.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
}

TEST_F(InstallConversation, ASecondShellIsNotTakenForProgramManager) {
    ShellLog first, second;
    const HWND firstWindow = CreateStandInShell(&first);
    CreateStandInShell(&second);
    StartGroupConversation(dialog_);
    EXPECT_EQ(installer.serverWindow, firstWindow);
    RunToEnd();
    EXPECT_EQ(first.events.size(), 3u);
    // Both shells hear the broadcast and the first answer wins. The second shell is dismissed with
    // a terminate and never receives the command.
    EXPECT_EQ(second.events, (std::vector<std::string>{"initiate", "terminate"}));
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].info.text, kCompletedText);
}

TEST_F(InstallConversation, FailuresOfTheLayerEndInTheNoAnswerMessage) {
    // shellRunning decides which call is reached: without a shell the timer is needed after the
    // broadcast, with one the memory for the command is. In the latter cases the log stops at the
    // initiate, since no command could be posted.
    struct Case {
        const char* fault;
        bool shellRunning;
        std::vector<std::string> shellEvents;
    } cases[] = {
        {"settimer", false, {}},
        {"globalalloc", true, {"initiate"}},
        {"globallock", true, {"initiate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case needs fresh windows and state, so the fixture's steps are run again by hand.
        // backend_ is a member that lives through all the cases, so its boxes and clock are reset
        // separately below.
        TearDown();
        SetUp();
        backend_.boxes.clear();
        backend_.now = 0;
        ShellLog shell;
        if (c.shellRunning) {
            CreateStandInShell(&shell);
        }
        // Set only after the windows exist, so that the fault meets the conversation and not the
        // set-up.
        InjectFault(c.fault, 1);
        StartGroupConversation(dialog_);
        RunToEnd();
        ASSERT_EQ(backend_.boxes.size(), 1u);
        EXPECT_EQ(backend_.boxes[0].info.text, kNoAnswerText);
        // Time 0 shows that a failed call ends the conversation at once instead of waiting out the
        // eight seconds.
        EXPECT_EQ(backend_.boxes[0].atMs, 0u);
        EXPECT_EQ(shell.events, c.shellEvents);
    }
}

}  // namespace
}  // namespace install::testing
