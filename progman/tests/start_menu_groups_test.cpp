// The Start menu's program groups, read back through the system's own shell links.
#include "start_menu_groups.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "program_groups.h"
#include "read_shortcut_win32.h"
#include "temporary_folder.h"
// clang-format off
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
// clang-format on

namespace progman {
namespace {

namespace fs = std::filesystem;

// Binary mode gives the exact bytes, so a shortcut can be compared before and after a command.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test sends command text through ProgramGroups to a StartMenuGroups that writes below the
// scratch folder, then reads the shortcuts back from disk. COM is started for each test because
// both the shell links and ReadShortcut depend on it.
class StartMenuGroupsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // X.EXE exists in both A and B, so a test can point an item of the same name at another
        // program and tell the two targets apart.
        for (const char* file : {"TALLIMO/TALLO.EXE", "TALLIMO/TALLOREP.EXE", "TALLIMO/TALLO.HLP",
                                 "TALLIMO/README.TXT", "A/X.EXE", "B/X.EXE"}) {
            folder_.Write(std::string("c/") + file, "x");
        }
    }
    void TearDown() override { CoUninitialize(); }

    fs::path Programs() const { return folder_.path() / "Programs"; }
    // C:\ is the scratch folder's "c".
    fs::path OnC(const std::string& rest) const {
        // Shortcuts hold their paths with backslashes, and the tests compare text, so the
        // separators must match as well.
        return fs::path(folder_.path() / "c" / rest).make_preferred();
    }
    DosPathMapper Mapper() const { return MapperOnto(folder_.path() / "c"); }
    // C:\ is `drive`.
    static DosPathMapper MapperOnto(const fs::path& drive) {
        // The lambda holds its own copy of `drive`, because callers pass temporaries and the
        // mapper outlives them. "C:\A\X.EXE" drops its first three characters and becomes
        // "A\X.EXE" below the drive. A path on another drive, or one without a backslash after the
        // colon, gives nullopt; the length test comes first so that the indexing stays in range.
        return [drive](const std::string& dos) -> std::optional<std::string> {
            if (dos.size() < 3 || (dos[0] != 'C' && dos[0] != 'c') || dos.substr(1, 2) != ":\\") {
                return std::nullopt;
            }
            return (drive / dos.substr(3)).generic_string();
        };
    }

    tallimo::testing::TemporaryFolder folder_{"tallimo-start-menu"};
};

// Names come both with and without quotes, and unquoted ones may hold blanks, as "Tallimo Report"
// does. The pieces are adjacent literals that join into one command, some of them in the middle of
// a path.
const char kInstallersCommand[] =
    "[CreateGroup(\"Tallimo\")][ShowGroup(\"Tallimo\",1)][AddItem(C:\\TALLIMO\\TALLO.EXE,"
    "Tallimo)][AddItem(C:\\TALLIMO\\TALLOREP.EXE,Tallimo Report)][AddItem(C:\\TALLIMO\\"
    "TALLO.HLP,Tallimo Help)][AddItem(C:\\TALLIMO\\README.TXT,Read Me)]";

TEST_F(StartMenuGroupsTest, TheInstallersCommandMakesAFolderOfFourShortcuts) {
    StartMenuGroups menu(Programs(), Mapper());
    ProgramGroups groups(menu);
    ASSERT_TRUE(groups.Execute(kInstallersCommand));
    EXPECT_EQ(menu.GroupFolder("Tallimo"), Programs() / "Tallimo");
    EXPECT_EQ(FilesIn(Programs() / "Tallimo"),
              (std::set<std::wstring>{L"Tallimo.lnk", L"Tallimo Report.lnk", L"Tallimo Help.lnk",
                                      L"Read Me.lnk"}));
    const struct Case {
        const char* item;
        const char* file;
        bool ownIcon;                // a program shows its own icon
        const char* help = nullptr;  // the help file it shows in its help window
    } cases[] = {
        {"Tallimo", "TALLIMO/TALLO.EXE", true},
        {"Tallimo Report", "TALLIMO/TALLOREP.EXE", true},
        {"Tallimo Help", "TALLIMO/TALLO.EXE", true, "TALLIMO/TALLO.HLP"},
        {"Read Me", "TALLIMO/README.TXT", false},
    };
    // Tallimo Help leads to TALLO.EXE and not to the help file, which is passed as the second
    // argument. A document such as Read Me is its own target and names no icon file, so its icon
    // index is not compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto shortcut = ReadShortcut(menu.ShortcutFile("Tallimo", c.item));
        ASSERT_TRUE(shortcut);
        EXPECT_EQ(shortcut->target, OnC(c.file).wstring());
        const std::vector<std::wstring> arguments =
            c.help ? std::vector<std::wstring>{L"--tallimo-help", OnC(c.help).wstring()}
                   : std::vector<std::wstring>{};
        EXPECT_EQ(ArgumentsOf(*shortcut), arguments);
        EXPECT_EQ(shortcut->directory, OnC("TALLIMO").wstring());
        EXPECT_EQ(shortcut->description, fs::path(c.item).wstring());
        EXPECT_EQ(shortcut->iconFile, c.ownIcon ? OnC(c.file).wstring() : L"");
        if (c.ownIcon) {
            EXPECT_EQ(shortcut->iconIndex, 0);
        }
    }
}

// A help file opens in the help window of the program of its name beside it, its path one
// argument however many blanks it holds; without such a program the shortcut opens the file.
TEST_F(StartMenuGroupsTest, AHelpFileOpensInTheProgramOfItsNameBesideIt) {
    // C:\ on a folder with blanks in its name, as the drive map may give it.
    const fs::path drive = folder_.path() / "My Drive C";
    // The lower-case pair shows that the program is found for ".hlp" as well as ".HLP". ALONE.HLP
    // has no program beside it and so covers the fallback.
    for (const char* file : {"TALLIMO/TALLO.EXE", "TALLIMO/TALLO.HLP", "low/tallo.exe",
                             "low/tallo.hlp", "A/ALONE.HLP"}) {
        folder_.Write(std::string("My Drive C/") + file, "x");
    }
    const auto on = [&drive](const char* rest) { return fs::path(drive / rest).make_preferred(); };
    StartMenuGroups menu(Programs(), MapperOnto(drive));
    ProgramGroups groups(menu);
    ASSERT_TRUE(groups.Execute(
        "[CreateGroup(G)][AddItem(C:\\TALLIMO\\TALLO.HLP,Help)][AddItem(C:\\low\\tallo.hlp,Lower)]"
        "[AddItem(C:\\A\\ALONE.HLP,Alone)]"));
    const struct Case {
        const char* item;
        const char* target;
        const char* help;  // nullptr: the shortcut opens the file itself
    } cases[] = {
        {"Help", "TALLIMO/TALLO.EXE", "TALLIMO/TALLO.HLP"},
        {"Lower", "low/tallo.exe", "low/tallo.hlp"},
        {"Alone", "A/ALONE.HLP", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto shortcut = ReadShortcut(menu.ShortcutFile("G", c.item));
        ASSERT_TRUE(shortcut);
        EXPECT_EQ(shortcut->target, on(c.target).wstring());
        const std::vector<std::wstring> arguments =
            c.help ? std::vector<std::wstring>{L"--tallimo-help", on(c.help).wstring()}
                   : std::vector<std::wstring>{};
        // The split arguments are compared, not the raw text: a path with the blanks of "My Drive
        // C" comes back as one argument only if it was quoted properly.
        EXPECT_EQ(ArgumentsOf(*shortcut), arguments);
        EXPECT_EQ(shortcut->directory, on(c.target).parent_path().wstring());
        EXPECT_EQ(shortcut->iconFile, c.help ? on(c.target).wstring() : L"");
    }
}

TEST_F(StartMenuGroupsTest, AProgramsArgumentsCarryOver) {
    StartMenuGroups menu(Programs(), Mapper());
    ProgramGroups groups(menu);
    // The quotes make the program and its arguments one field of AddItem. The program ends at the
    // first blank here, and the rest becomes the arguments.
    ASSERT_TRUE(groups.Execute("[CreateGroup(G)][AddItem(\"C:\\A\\X.EXE /a  b\",Item)]"));
    const auto shortcut = ReadShortcut(menu.ShortcutFile("G", "Item"));
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(shortcut->target, OnC("A/X.EXE").wstring());
    // The two blanks between "/a" and "b" come out as one: arguments are carried over word by
    // word, not character by character.
    EXPECT_EQ(shortcut->arguments, L"/a b");
    EXPECT_EQ(shortcut->directory, OnC("A").wstring());
    EXPECT_EQ(shortcut->iconFile, OnC("A/X.EXE").wstring());
}

TEST_F(StartMenuGroupsTest, CreatingTheGroupAgainReplacesItsShortcutsAndKeepsTheUsersFiles) {
    {
        // These objects are gone before the group is created again. The second pair starts afresh,
        // so what it knows of the earlier shortcuts can only come from the disk.
        StartMenuGroups menu(Programs(), Mapper());
        ProgramGroups groups(menu);
        ASSERT_TRUE(groups.Execute("[CreateGroup(G)][AddItem(C:\\A\\X.EXE,Item)]"));
        ASSERT_TRUE(groups.Execute("[CreateGroup(H)][AddItem(C:\\A\\X.EXE,Other)]"));
    }
    // The user keeps a note and a shortcut of their own in the group's folder.
    folder_.Write("Programs/G/notes.txt", "mine");
    // A copy of a shortcut made for group H is a genuine link in G's folder. The ".lnk" ending
    // alone therefore cannot decide what is removed when G is created again.
    fs::copy_file(Programs() / "H" / "Other.lnk", Programs() / "G" / "Mine.lnk");
    const std::string mine = ReadBytes(Programs() / "G" / "Mine.lnk");

    StartMenuGroups menu(Programs(), Mapper());
    ProgramGroups groups(menu);
    // Same group and item name, but the program now lies in B. Item.lnk must lead there, while
    // Mine.lnk keeps its bytes and group H, which the command does not name, keeps its target in
    // A.
    ASSERT_TRUE(groups.Execute("[CreateGroup(G)][AddItem(C:\\B\\X.EXE,Item)]"));
    EXPECT_EQ(FilesIn(Programs() / "G"),
              (std::set<std::wstring>{L"Item.lnk", L"Mine.lnk", L"notes.txt"}));
    const auto item = ReadShortcut(menu.ShortcutFile("G", "Item"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->target, OnC("B/X.EXE").wstring());
    EXPECT_EQ(item->directory, OnC("B").wstring());
    EXPECT_EQ(ReadBytes(Programs() / "G" / "Mine.lnk"), mine);
    EXPECT_EQ(folder_.Read("Programs/G/notes.txt"), "mine");
    const auto other = ReadShortcut(menu.ShortcutFile("H", "Other"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->target, OnC("A/X.EXE").wstring());
}

TEST_F(StartMenuGroupsTest, NamesAreCleanedIntoFileNamesInsideTheProgramsFolder) {
    StartMenuGroups menu(Programs(), Mapper());
    ProgramGroups groups(menu);
    ASSERT_TRUE(groups.Execute(
        "[CreateGroup(\"..\\..\\Tallimo: 1/2.\")][AddItem(C:\\A\\X.EXE,CON)][AddItem(C:\\A\\X.EXE,"
        "\"What? <Now>...\")][AddItem(C:\\A\\X.EXE,Caf\xE9)]"));
    // Both backslashes, the colon and the slash become underscores and the last period goes. What
    // would have been a path two levels up is a single folder name.
    EXPECT_EQ(FilesIn(Programs()), (std::set<std::wstring>{L".._.._Tallimo_ 1_2"}));
    // The three periods after "<Now>" are dropped before ".lnk" is added, and the byte E9 is read
    // as Windows-1252, giving an e with an acute accent in the wide name.
    EXPECT_EQ(FilesIn(Programs() / L".._.._Tallimo_ 1_2"),
              (std::set<std::wstring>{L"_CON.lnk", L"What_ _Now_.lnk", L"Caf\u00e9.lnk"}));
    // Only the two folders the test expects are in the scratch folder, so nothing was written
    // beside Programs.
    EXPECT_EQ(FilesIn(folder_.path()), (std::set<std::wstring>{L"Programs", L"c"}));
    // The shortcut still calls itself what the installer named it.
    const auto named = ReadShortcut(menu.ShortcutFile("..\\..\\Tallimo: 1/2.", "What? <Now>..."));
    ASSERT_TRUE(named);
    // ShortcutFile takes the uncleaned names and finds the cleaned file, while the description
    // keeps the characters that a file name cannot hold.
    EXPECT_EQ(named->description, L"What? <Now>...");
    EXPECT_EQ(ReadShortcut(menu.ShortcutFile("..\\..\\Tallimo: 1/2.", "Caf\xE9"))->description,
              L"Caf\u00e9");
}

TEST_F(StartMenuGroupsTest, RefusedCommandsGiveANegativeAnswerAndWriteNothing) {
    StartMenuGroups menu(Programs(), Mapper());
    ProgramGroups groups(menu);
    // The order matters: AddItem is tried before any CreateGroup, when there is no group to add
    // to. The later commands create G first, so that their refusal comes from the item alone.
    EXPECT_FALSE(groups.Execute("not a command"));
    EXPECT_FALSE(groups.Execute("[AddItem(C:\\A\\X.EXE,X)]"));  // no group yet
    EXPECT_FALSE(groups.Execute("[ShowGroup(Nowhere,1)]"));
    EXPECT_FALSE(groups.Execute("[FormatDisk(C)]"));
    EXPECT_FALSE(groups.Execute("[CreateGroup(G)][AddItem(D:\\X.EXE,X)]"));  // unmapped drive
    // The path holds a control character, byte 02. The escape ends before the Y, which is no hex
    // digit.
    EXPECT_FALSE(groups.Execute("[CreateGroup(G)][AddItem(C:\\A\\X\x02Y.EXE,Y)]"));
    // FilesIn also gives an empty set for a missing folder, so this line alone does not show that
    // G exists; the next one does.
    EXPECT_TRUE(FilesIn(Programs() / "G").empty());  // the group made before stays, empty
    EXPECT_EQ(FilesIn(Programs()), (std::set<std::wstring>{L"G"}));
    // ShowGroup succeeds for a group that exists, in contrast to "Nowhere" above, and still works
    // after the refused commands.
    EXPECT_TRUE(groups.Execute("[ShowGroup(G,1)]"));
}

TEST_F(StartMenuGroupsTest, DeleteGroupRemovesItsShortcutsOnly) {
    StartMenuGroups menu(Programs(), Mapper());
    ProgramGroups groups(menu);
    ASSERT_TRUE(groups.Execute("[CreateGroup(G)][AddItem(C:\\A\\X.EXE,X)]"));
    ASSERT_TRUE(groups.Execute("[CreateGroup(H)][AddItem(C:\\A\\X.EXE,Y)]"));
    // The note is written after the group is made, so H holds one file that is not its own when it
    // is deleted, while G holds only its shortcut.
    folder_.Write("Programs/H/notes.txt", "mine");
    ASSERT_TRUE(groups.Execute("[DeleteGroup(G)][DeleteGroup(H)]"));
    // G's folder is empty once its shortcut is gone and is removed as well. H loses Y.lnk, but its
    // folder stays because the note is still in it.
    EXPECT_FALSE(fs::exists(Programs() / "G"));
    EXPECT_EQ(FilesIn(Programs() / "H"), (std::set<std::wstring>{L"notes.txt"}));
}

}  // namespace
}  // namespace progman
