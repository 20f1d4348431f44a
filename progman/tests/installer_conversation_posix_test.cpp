// The installer's group conversation with this shell's server, both in one process: the command
// the installer sends becomes the desktop's menu, directory and entry files (Linux's).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "freedesktop_groups.h"
#include "installer_conversation.h"

namespace progman::testing {
namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ProgmanWithInstaller, TheInstallersGroupBecomesDesktopFiles) {
    ShellPlaces places{root_ / "data", root_ / "config", root_ / "bin"};
    FreedesktopGroups desktop(places, [this](const std::string& dos) -> std::optional<std::string> {
        std::string rest = dos.substr(3);
        for (char& c : rest) {
            c = c == '\\' ? '/' : c;
        }
        return (root_ / "c" / rest).string();
    });
    ProgramGroups groups(desktop);
    ASSERT_TRUE(CreateProgmanServer(HINSTANCE{}, &groups, false));

    RunTheConversation();
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].info.text, kCompleted);

    const std::string menu = ReadText(desktop.MenuFile("Tallimo"));
    EXPECT_NE(menu.find("<Name>Tallimo</Name>"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("<Filename>"), menu.find("<Filename>tallimo-tallimo--read-me.desktop"))
        << menu;  // sorted: read-me, tallimo, tallimo-help, tallimo-report
    for (const char* item : {"Tallimo", "Tallimo Report", "Tallimo Help", "Read Me"}) {
        SCOPED_TRACE(item);
        EXPECT_NE(ReadText(desktop.ItemFile("Tallimo", item)).find(std::string("\nName=") + item),
                  std::string::npos);
    }
    EXPECT_NE(ReadText(desktop.ItemFile("Tallimo", "Tallimo"))
                  .find("\nExec=" + (root_ / "bin" / "tallo").string() + "\n"),
              std::string::npos);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
}

TEST_F(ProgmanWithInstaller, ARefusedCommandStillEndsTheInstallation) {
    // No mapping for any drive: every AddItem fails and the answer is negative, which the
    // installer does not look at.
    FreedesktopGroups desktop({root_ / "data", root_ / "config", root_ / "bin"},
                              [](const std::string&) { return std::optional<std::string>(); });
    ProgramGroups groups(desktop);
    ASSERT_TRUE(CreateProgmanServer(HINSTANCE{}, &groups, false));
    RunTheConversation();
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].info.text, kCompleted);
    EXPECT_FALSE(fs::exists(desktop.ItemFile("Tallimo", "Tallimo")));
}

}  // namespace
}  // namespace progman::testing
