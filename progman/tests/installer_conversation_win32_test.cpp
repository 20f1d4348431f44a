// The installer's group conversation with this shell's server, both in one process: the command
// the installer sends becomes a Start menu folder of shortcuts (Windows').
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "installer_conversation.h"
#include "read_shortcut_win32.h"
#include "start_menu_groups.h"

namespace progman::testing {
namespace {

// C:\ is the scratch directory's "c".
DosPathMapper OnScratchC(const fs::path& root) {
    return [root](const std::string& dos) -> std::optional<std::string> {
        return (root / "c" / dos.substr(3)).generic_string();
    };
}

TEST_F(ProgmanWithInstaller, TheInstallersGroupBecomesStartMenuShortcuts) {
    // The installed files, as the copy step leaves them.
    for (const char* file : {"TALLO.EXE", "TALLOREP.EXE", "TALLO.HLP", "README.TXT"}) {
        folder_.Write(std::string("c/TALLIMO/") + file, "x");
    }
    StartMenuGroups menu(root_ / "Programs", OnScratchC(root_));
    ProgramGroups groups(menu);
    ASSERT_TRUE(CreateProgmanServer(HINSTANCE{}, &groups, false));

    RunTheConversation();
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].info.text, kCompleted);

    EXPECT_EQ(FilesIn(menu.GroupFolder("Tallimo")),
              (std::set<std::wstring>{L"Tallimo.lnk", L"Tallimo Report.lnk", L"Tallimo Help.lnk",
                                      L"Read Me.lnk"}));
    const auto onC = [this](const char* file) {
        return fs::path(root_ / "c" / file).make_preferred().wstring();
    };
    const struct {
        const char* item;
        const char* file;
        std::vector<std::wstring> arguments;
    } items[] = {
        {"Tallimo", "TALLIMO/TALLO.EXE", {}},
        {"Tallimo Report", "TALLIMO/TALLOREP.EXE", {}},
        // The help shows in the counting program's help window.
        {"Tallimo Help", "TALLIMO/TALLO.EXE", {L"--tallimo-help", onC("TALLIMO/TALLO.HLP")}},
        {"Read Me", "TALLIMO/README.TXT", {}}};
    for (const auto& [item, file, arguments] : items) {
        SCOPED_TRACE(item);
        const auto shortcut = ReadShortcut(menu.ShortcutFile("Tallimo", item));
        ASSERT_TRUE(shortcut);
        EXPECT_EQ(shortcut->target, onC(file));
        EXPECT_EQ(ArgumentsOf(*shortcut), arguments);
    }
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
}

TEST_F(ProgmanWithInstaller, ARefusedCommandStillEndsTheInstallation) {
    // No mapping for any drive: every AddItem fails and the answer is negative, which the
    // installer does not look at.
    StartMenuGroups menu(root_ / "Programs",
                         [](const std::string&) { return std::optional<std::string>(); });
    ProgramGroups groups(menu);
    ASSERT_TRUE(CreateProgmanServer(HINSTANCE{}, &groups, false));
    RunTheConversation();
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].info.text, kCompleted);
    EXPECT_FALSE(fs::exists(menu.ShortcutFile("Tallimo", "Tallimo")));
}

}  // namespace
}  // namespace progman::testing
