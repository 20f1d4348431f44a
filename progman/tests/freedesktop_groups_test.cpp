/*
 * Runs the shell's bracketed commands against a scratch directory and reads back the menu,
 * directory and entry files they leave. A command text passes through ProgramGroups to
 * FreedesktopGroups, which asks the fixture's mapper for the host path of each DOS path. The tests
 * look at the files rather than at internal state, so the same group can be reached again by a
 * later command. Other cases cover refused commands, deletion and the choice of base directories
 * from the environment.
 */
#include "freedesktop_groups.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "program_groups.h"
#include "temporary_folder.h"

namespace progman {
namespace {

namespace fs = std::filesystem;

// The shell's commands carried out on the desktop files.
class Shell : public FreedesktopGroups {
  public:
    using FreedesktopGroups::FreedesktopGroups;
    // Gives the answer for the whole text: false as soon as one command in it fails, though the
    // effects of the commands before it stay.
    bool Execute(const std::string& text) { return commands_.Execute(text); }

  private:
    // Bound to this very object, whose base is complete by the time this member is built. Groups()
    // can still return a Shell by value, because C++17 builds the returned object directly in the
    // caller's variable, without a move.
    ProgramGroups commands_{*this};
};

// A file that cannot be opened reads as an empty string, so a search for expected text then fails
// in the test that made it. Binary mode keeps the line ends as they were written.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgmanGroups : public ::testing::Test {
  protected:
    void SetUp() override {
        // With an empty root the places below would become relative paths such as "data" in the
        // current directory. A failed assertion here keeps the test body from running.
        ASSERT_FALSE(root_.empty());
        places_.dataHome = root_ / "data";
        places_.configHome = root_ / "config";
        places_.programDirectory = root_ / "bin";
    }

    // C:\ is the scratch directory's "c" folder.
    Shell Groups() {
        // The mapper takes its own copy of this path, because it is called after this method has
        // returned.
        const fs::path drive = root_ / "c";
        return Shell(places_, [drive](const std::string& dos) -> std::optional<std::string> {
            // Only full paths on drive C are mapped; without a result for the path, AddItem fails.
            // C:\TALLIMO\README.TXT loses its first three characters, its backslashes turn into
            // slashes, and it ends as c/TALLIMO/README.TXT below the root.
            if (dos.size() < 3 || (dos[0] != 'C' && dos[0] != 'c') || dos.substr(1, 2) != ":\\") {
                return std::nullopt;
            }
            std::string rest = dos.substr(3);
            for (char& c : rest) {
                c = c == '\\' ? '/' : c;
            }
            return (drive / rest).string();
        });
    }

    // Declared before root_, since members are initialised in the order of declaration and root_
    // takes its path from this one.
    tallimo::testing::TemporaryFolder folder_{"tallimo-progman"};
    const fs::path root_ = folder_.path();
    ShellPlaces places_;
};

TEST_F(ProgmanGroups, TheInstallersCommandMakesAMenuWithFourEntries) {
    Shell groups = Groups();
    ASSERT_TRUE(groups.Execute(
        "[CreateGroup(\"Tallimo\")][ShowGroup(\"Tallimo\",1)][AddItem(C:\\TALLIMO\\TALLO.EXE,"
        "Tallimo)][AddItem(C:\\TALLIMO\\TALLOREP.EXE,Tallimo Report)][AddItem(C:\\TALLIMO\\"
        "TALLO.HLP,Tallimo Help)][AddItem(C:\\TALLIMO\\README.TXT,Read Me)]"));
    const std::string menu = ReadText(groups.MenuFile("Tallimo"));
    // The file names come from the ids of group and item, joined by two hyphens: Tallimo and Read
    // Me give tallimo-tallimo--read-me.desktop.
    for (const char* file :
         {"tallimo-tallimo--tallimo.desktop", "tallimo-tallimo--tallimo-report.desktop",
          "tallimo-tallimo--tallimo-help.desktop", "tallimo-tallimo--read-me.desktop"}) {
        SCOPED_TRACE(file);
        EXPECT_NE(menu.find(std::string("<Filename>") + file + "</Filename>"), std::string::npos);
        EXPECT_TRUE(fs::exists(places_.dataHome / "applications" / file));
    }
    EXPECT_NE(menu.find("<Directory>tallimo-tallimo.directory</Directory>"), std::string::npos);
    EXPECT_EQ(ReadText(groups.DirectoryFile("Tallimo")),
              "[Desktop Entry]\nType=Directory\nName=Tallimo\n");

    const std::string report = ReadText(groups.ItemFile("Tallimo", "Tallimo Report"));
    EXPECT_NE(report.find("\nName=Tallimo Report\n"), std::string::npos);
    // Nothing is installed in the scratch drive here, so TALLOREP.EXE stands for the program
    // tallorep in the program directory: lower case, without the extension.
    EXPECT_NE(report.find("\nExec=" + (places_.programDirectory / "tallorep").string() + "\n"),
              std::string::npos);
    // The working directory still follows the item's DOS path, even though the program itself runs
    // from elsewhere.
    EXPECT_NE(report.find("\nPath=" + (root_ / "c" / "TALLIMO").string() + "\n"),
              std::string::npos);
    const std::string readme = ReadText(groups.ItemFile("Tallimo", "Read Me"));
    // A text file is no program, so the entry hands it to xdg-open, which picks the desktop's own
    // viewer.
    EXPECT_NE(readme.find("\nExec=xdg-open " + (root_ / "c" / "TALLIMO" / "README.TXT").string()),
              std::string::npos);
    // The help opens in the product's own help window, not in whatever the desktop maps *.hlp to.
    const std::string help = ReadText(groups.ItemFile("Tallimo", "Tallimo Help"));
    EXPECT_NE(help.find("\nExec=" + (places_.programDirectory / "tallimo-help").string() + " " +
                        (root_ / "c" / "TALLIMO" / "TALLO.HLP").string() + "\n"),
              std::string::npos)
        << help;
}

TEST_F(ProgmanGroups, EntriesCarryTheIconAndTheWindowClassOfWhatTheyStart) {
    Shell groups = Groups();
    ASSERT_TRUE(groups.Execute(
        "[CreateGroup(\"Tallimo\")][AddItem(C:\\TALLIMO\\TALLO.EXE,Tallimo)][AddItem(C:\\TALLIMO\\"
        "TALLOREP.EXE,Tallimo Report)][AddItem(C:\\TALLIMO\\TALLO.HLP,Tallimo Help)][AddItem(C:"
        "\\TALLIMO\\README.TXT,Read Me)]"));
    const struct Case {
        const char* item;
        // A desktop uses StartupWMClass to match an open window with its entry. The viewer that
        // xdg-open picks is not known beforehand, so Read Me must carry no class at all.
        const char* windowClass;  // "" for none
    } cases[] = {
        {"Tallimo", "tallo"},
        {"Tallimo Report", "tallorep"},
        {"Tallimo Help", "tallimo-help"},
        {"Read Me", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const std::string text = ReadText(groups.ItemFile("Tallimo", c.item));
        EXPECT_NE(text.find("\nIcon=tallimo\n"), std::string::npos) << text;
        if (*c.windowClass != '\0') {
            EXPECT_NE(text.find(std::string("\nStartupWMClass=") + c.windowClass + "\n"),
                      std::string::npos)
                << text;
        } else {
            EXPECT_EQ(text.find("StartupWMClass="), std::string::npos) << text;
        }
    }
}

TEST_F(ProgmanGroups, AnInstalledProgramRunsFromWhereItWasInstalled) {
    const fs::path installed = root_ / "c" / "TALLIMO" / "TALLOREP.EXE";
    fs::create_directories(installed.parent_path());
    // The file has to exist before the command runs, because the choice between the installed
    // program and the one in the program directory is made when the item is added.
    std::ofstream(installed) << "program";
    fs::permissions(installed, fs::perms::owner_all);
    Shell groups = Groups();
    ASSERT_TRUE(groups.Execute(
        "[CreateGroup(G)][AddItem(C:\\TALLIMO\\TALLOREP.EXE,Report)][AddItem(C:\\TALLIMO\\"
        "TALLO.EXE,Counting)]"));
    EXPECT_NE(ReadText(groups.ItemFile("G", "Report")).find("\nExec=" + installed.string() + "\n"),
              std::string::npos);
    // TALLO.EXE was not installed there: the program beside the shell stands for it.
    EXPECT_NE(ReadText(groups.ItemFile("G", "Counting"))
                  .find("\nExec=" + (places_.programDirectory / "tallo").string() + "\n"),
              std::string::npos);
}

TEST_F(ProgmanGroups, TheWindowClassIsThatOfTheFileThatRuns) {
    const fs::path directory = root_ / "c" / "TALLIMO";
    fs::create_directories(directory);
    // The literal is split after the escape because E is a hexadecimal digit too: in one piece,
    // the compiler would read it as part of the escape. The bytes 7F E L F begin a Linux
    // executable.
    std::ofstream(directory / "TALLOREP.EXE") << "\x7f"
                                                 "ELF a copy of the program";
    // The leading "#!" marks a script, so the window belongs to the program it starts and not to
    // TALLO.EXE itself. That is why the expected class is tallo, while the copied executable keeps
    // TALLOREP.EXE, capitals and extension included.
    std::ofstream(directory / "TALLO.EXE") << "#!/bin/sh\nexec /usr/libexec/tallimo/tallo\n";
    for (const char* file : {"TALLOREP.EXE", "TALLO.EXE"}) {
        fs::permissions(directory / file, fs::perms::owner_all);
    }
    Shell groups = Groups();
    ASSERT_TRUE(groups.Execute(
        "[CreateGroup(G)][AddItem(C:\\TALLIMO\\TALLOREP.EXE,Copy)][AddItem(C:\\TALLIMO\\"
        "TALLO.EXE,Launcher)][AddItem(C:\\TALLIMO\\TALLY.EXE,Beside)]"));
    const struct Case {
        const char* item;
        const char* windowClass;
    } cases[] = {
        {"Copy", "TALLOREP.EXE"},  // the copy runs under its own file name
        {"Launcher", "tallo"},     // the launcher starts the program of that name
        {"Beside", "tally"},       // not installed: the program beside the shell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const std::string text = ReadText(groups.ItemFile("G", c.item));
        EXPECT_NE(text.find(std::string("\nStartupWMClass=") + c.windowClass + "\n"),
                  std::string::npos)
            << text;
    }
}

TEST_F(ProgmanGroups, AddingAnItemTwiceReplacesIt) {
    Shell groups = Groups();
    ASSERT_TRUE(groups.Execute("[CreateGroup(G)][AddItem(C:\\A\\X.EXE,Item)]"));
    // The second CreateGroup meets an existing group and must succeed without emptying or doubling
    // it.
    ASSERT_TRUE(groups.Execute("[CreateGroup(G)][AddItem(C:\\B\\X.EXE,Item)]"));
    const std::string menu = ReadText(groups.MenuFile("G"));
    // The first and the last match fall on the same place only if the menu does not list a second
    // file.
    EXPECT_EQ(menu.find("<Filename>"), menu.rfind("<Filename>"));
    // X.EXE is not installed, so the new folder shows in the Path line rather than in Exec.
    EXPECT_NE(ReadText(groups.ItemFile("G", "Item")).find("/c/B"), std::string::npos);
}

TEST_F(ProgmanGroups, AnItemWithoutNameIsCalledAfterItsFile) {
    Shell groups = Groups();
    ASSERT_TRUE(groups.Execute("[CreateGroup(G)][AddItem(C:\\A\\NOTES.TXT)]"));
    EXPECT_NE(ReadText(groups.ItemFile("G", "NOTES.TXT")).find("Name=NOTES.TXT"),
              std::string::npos);
}

TEST_F(ProgmanGroups, FailuresGiveANegativeAnswer) {
    Shell groups = Groups();
    EXPECT_FALSE(groups.Execute("not a command"));
    // The order of these lines matters: this one needs a shell in which no group has been created
    // yet.
    EXPECT_FALSE(groups.Execute("[AddItem(C:\\A\\X.EXE,X)]"));  // no group yet
    EXPECT_FALSE(groups.Execute("[ShowGroup(Nowhere,1)]"));
    // CreateGroup succeeds before the unmapped drive makes AddItem fail, and the last check relies
    // on the group it leaves.
    EXPECT_FALSE(groups.Execute("[CreateGroup(G)][AddItem(D:\\X.EXE,X)]"));  // unmapped drive
    EXPECT_FALSE(groups.Execute("[FormatDisk(C)]"));
    EXPECT_TRUE(fs::exists(groups.MenuFile("G")));  // what came before the failure stays
}

TEST_F(ProgmanGroups, AnItemADesktopEntryCannotHoldIsRefused) {
    using namespace std::string_literals;
    const struct {
        const char* what;
        // A std::string with its length, and the s suffix on the literal, keep what follows the
        // zero byte; a plain C string would end there and never test the case.
        std::string command;
    } cases[] = {
        {"a control character in the program's name", "C:\\A\\X\x02Y.EXE"},
        {"a zero byte that would cut the path short", "C:\\A\\X\0\\Y.EXE"s},
        {"a line feed in an argument", "C:\\A\\X.EXE /a\nb"},
        {"a program name that is no UTF-8", "C:\\A\\CAF\xE9.EXE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shell groups = Groups();
        EXPECT_FALSE(groups.Execute("[CreateGroup(G)][AddItem(" + c.command + ",Item)]"));
        // The refusal has to come before anything is written, so that no half-made entry appears
        // in the menu.
        EXPECT_FALSE(fs::exists(groups.ItemFile("G", "Item")));
        EXPECT_TRUE(fs::exists(groups.MenuFile("G")));  // the group made before stays
    }
}

TEST_F(ProgmanGroups, DeleteGroupRemovesItsFilesOnly) {
    Shell groups = Groups();
    ASSERT_TRUE(groups.Execute("[CreateGroup(G)][AddItem(C:\\A\\X.EXE,X)]"));
    // The second group shares the same applications folder, which shows that deletion picks out
    // files by group and does not clear the folder.
    ASSERT_TRUE(groups.Execute("[CreateGroup(H)][AddItem(C:\\A\\Y.EXE,Y)]"));
    ASSERT_TRUE(groups.Execute("[DeleteGroup(G)]"));
    EXPECT_FALSE(fs::exists(groups.MenuFile("G")));
    EXPECT_FALSE(fs::exists(groups.DirectoryFile("G")));
    EXPECT_FALSE(fs::exists(groups.ItemFile("G", "X")));
    EXPECT_TRUE(fs::exists(groups.ItemFile("H", "Y")));
}

TEST_F(ProgmanGroups, PlacesFollowTheBaseDirectoryRules) {
    folder_.Set("HOME", "/home/someone");
    folder_.Set("XDG_DATA_HOME", "/x/data");
    // The base directory rules accept absolute paths only, so this value counts as unset and the
    // configuration falls back to .config under HOME.
    folder_.Set("XDG_CONFIG_HOME", "relative/ignored");
    const ShellPlaces places = PlacesFromEnvironment("/opt/bin");
    EXPECT_EQ(places.dataHome, fs::path("/x/data"));
    EXPECT_EQ(places.configHome, fs::path("/home/someone/.config"));
    folder_.Unset("XDG_DATA_HOME");
    folder_.Unset("XDG_CONFIG_HOME");
    // With the variable gone, the data directory takes its default, .local/share under HOME.
    EXPECT_EQ(PlacesFromEnvironment("/opt/bin").dataHome, fs::path("/home/someone/.local/share"));
}

}  // namespace
}  // namespace progman
