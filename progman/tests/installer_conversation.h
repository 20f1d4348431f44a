// The installer's group conversation with this shell's server, both in one process: what each
// system's tests of it share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "conversation_backend.h"
#include "group_conversation.h"
#include "install_dialog.h"
#include "install_resources.h"
#include "installer_state.h"
#include "platform/backend.h"
#include "platform/win.h"
#include "progman_server.h"
#include "temporary_folder.h"

namespace progman::testing {

using namespace platform;
namespace fs = std::filesystem;

// Stands in for the installer's own dialog procedure and passes on just the two messages that
// drive the conversation: the timer and the partner's acknowledgement, whose wParam holds the
// partner's window. The handlers' results go back as the answer whether the message was dealt
// with.
inline BOOL ConversationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_TIMER:
            return install::OnConversationTimer(dialog);
        case WM_DDE_ACK:
            return install::OnDdeAck(dialog, HWND(wParam), lParam);
        default:
            return FALSE;
    }
}

// Sets up an installer that has reached its group conversation, with a main window, a dialog and a
// scratch directory. A test creates the server first, then calls RunTheConversation and looks at
// the recorded message boxes and the files.
class ProgmanWithInstaller : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        ResetCoreState();
        install::RegisterInstallResources();
        // The installer's state is global, so a fresh one replaces what an earlier test left.
        install::installer = install::InstallerState{};
        install::installer.windowTitle = install::kWindowTitle;
        install::installer.targetPath = "C:\\TALLIMO";
        install::installer.libraryPlaced = true;

        WNDCLASS wc;
        wc.lpfnWndProc = install::InstallMainWndProc;
        wc.lpszClassName = "tinstall";
        ASSERT_NE(RegisterClass(&wc), 0);
        install::installer.mainWindow =
            CreateWindow("tinstall", install::kWindowTitle, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                         nullptr, 0, HINSTANCE{}, nullptr);
        // The main window comes first because the dialog is created as its child or owned window.
        dialog_ = CreateDialog(HINSTANCE{}, "D_DRIVE", install::installer.mainWindow,
                               ConversationDialogProc);
        ASSERT_TRUE(dialog_);
    }
    void TearDown() override { ResetCoreState(); }

    // Starts the installer's conversation about its group and runs the messages until the
    // installer has ended.
    void RunTheConversation() {
        install::StartGroupConversation(dialog_);
        MSG msg;
        // GetMessage gives zero for WM_QUIT, which ends the loop.
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    const tallimo::testing::TemporaryFolder folder_{"tallimo-progman"};
    const fs::path root_ = folder_.path();
    install::testing::ConversationBackend backend_;
    HWND dialog_;
};

// The tests compare the whole text, so the blanks on both sides count.
inline constexpr char kCompleted[] = "          Installation completed          ";

}  // namespace progman::testing
