// The installer's group conversation with this shell's server, both in one process: the command
// the installer sends becomes the desktop's menu, directory and entry files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "conversation_backend.h"
#include "group_conversation.h"
#include "install_dialog.h"
#include "install_resources.h"
#include "installer_state.h"
#include "platform/backend.h"
#include "platform/win.h"
#include "progman_server.h"
#include "temporary_folder.h"

namespace progman {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so a missing entry shows up as expected
// text that is not found.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lets the installer's conversation run in a bare dialog: the timer and the acknowledgement go to
// the installer's own handlers, and all else but the initialisation is left to the default
// handling by returning FALSE.
BOOL ConversationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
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

// Puts the installer at the point where only its program group is left to make. The installer's
// global state is renewed for each test, and the core state is reset both before and after, so
// neither test sees the windows of the other.
class ProgmanWithInstaller : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        ResetCoreState();
        install::RegisterInstallResources();
        install::installer = install::InstallerState{};
        install::installer.windowTitle = install::kWindowTitle;
        // The paths in the installer's AddItem commands start from this directory, which the
        // test's mapper then places under the scratch folder.
        install::installer.targetPath = "C:\\TALLIMO";
        install::installer.libraryPlaced = true;

        WNDCLASS wc;
        wc.lpfnWndProc = install::InstallMainWndProc;
        wc.lpszClassName = "tinstall";
        ASSERT_NE(RegisterClass(&wc), 0);
        install::installer.mainWindow =
            CreateWindow("tinstall", install::kWindowTitle, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                         nullptr, 0, HINSTANCE{}, nullptr);
        // Needs the main window made above, which is passed as its parent.
        dialog_ = CreateDialog(HINSTANCE{}, "D_DRIVE", install::installer.mainWindow,
                               ConversationDialogProc);
        ASSERT_TRUE(dialog_);
    }
    void TearDown() override { ResetCoreState(); }

    const tallimo::testing::TemporaryFolder folder_{"tallimo-progman"};
    const fs::path root_ = folder_.path();
    install::testing::ConversationBackend backend_;
    HWND dialog_;
};

TEST_F(ProgmanWithInstaller, TheInstallersGroupBecomesDesktopFiles) {
    ShellPlaces places{root_ / "data", root_ / "config", root_ / "bin"};
    ProgramGroups groups(places, [this](const std::string& dos) -> std::optional<std::string> {
        // Drops the drive, colon and backslash without looking at them, which suits the target
        // path on C: C:\TALLIMO\README.TXT becomes c/TALLIMO/README.TXT under the root.
        std::string rest = dos.substr(3);
        for (char& c : rest) {
            c = c == '\\' ? '/' : c;
        }
        return (root_ / "c" / rest).string();
    });
    // The server has to exist before the conversation starts, or nobody would answer the
    // installer. It works on the local groups object, which lives until the conversation is over.
    ASSERT_TRUE(CreateProgmanServer(HINSTANCE{}, &groups, false));

    install::StartGroupConversation(dialog_);
    MSG msg;
    // Both sides run on this one loop, so each message has to be dispatched for the other side to
    // go on. The loop ends when WM_QUIT makes GetMessage return zero.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Exactly one box means that the installer reported completion and showed no other message on
    // the way.
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].info.text, "          Installation completed          ");

    const std::string menu = ReadText(groups.MenuFile("Tallimo"));
    EXPECT_NE(menu.find("<Name>Tallimo</Name>"), std::string::npos) << menu;
    // The two searches agree when the first file listed is that of Read Me.
    EXPECT_EQ(menu.find("<Filename>"), menu.find("<Filename>tallimo-tallimo--read-me.desktop"))
        << menu;  // sorted: read-me, tallimo, tallimo-help, tallimo-report
    for (const char* item : {"Tallimo", "Tallimo Report", "Tallimo Help", "Read Me"}) {
        SCOPED_TRACE(item);
        EXPECT_NE(ReadText(groups.ItemFile("Tallimo", item)).find(std::string("\nName=") + item),
                  std::string::npos);
    }
    // No program was placed in the scratch folder, so the entry starts the one in the program
    // directory.
    EXPECT_NE(ReadText(groups.ItemFile("Tallimo", "Tallimo"))
                  .find("\nExec=" + (root_ / "bin" / "tallo").string() + "\n"),
              std::string::npos);
    // DDE names its applications by global atoms, which stay until they are deleted; a zero here
    // shows that the conversation left none behind under this name.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
}

TEST_F(ProgmanWithInstaller, ARefusedCommandStillEndsTheInstallation) {
    // No mapping for any drive: every AddItem fails and the answer is negative, which the
    // installer does not look at.
    ProgramGroups groups({root_ / "data", root_ / "config", root_ / "bin"},
                         [](const std::string&) { return std::optional<std::string>(); });
    ASSERT_TRUE(CreateProgmanServer(HINSTANCE{}, &groups, false));
    install::StartGroupConversation(dialog_);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].info.text, "          Installation completed          ");
    // The installation counts as completed although the item was refused and has no entry file.
    EXPECT_FALSE(fs::exists(groups.ItemFile("Tallimo", "Tallimo")));
}

}  // namespace
}  // namespace progman
