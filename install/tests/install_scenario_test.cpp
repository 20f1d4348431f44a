// The installer as a whole program, driven through scenarios on the headless backend. The run's
// work/ directory is drive C: and the program's current directory, so the product files lie in
// C:\ and the default target is C:\TALLIMO.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "run_scenario.h"
#include "test_env.h"

namespace tallimo::testing {
namespace {

namespace fs = std::filesystem;

// TALLIMO_BIN_DIR must be a string literal supplied by the build, because it is joined with the
// program's name at compile time.
const char kProgram[] = TALLIMO_BIN_DIR "/install";
const char kTitle[] = "Tallimo 1.22 Installation";
const char* const kGroupQuestion =
    "Do you wish to create a Tallimo program group with icons for Tallimo's programs?";
const char* const kUpgradeSentence =
    "\r\n\nIf you have old Tallimo icons in the Program Manager, those will start the the new "
    "program and you should choose \"NO\"";
const char* const kCompleted = "          Installation completed          ";
const char* const kFilesMissing =
    "Files Missing.\r\n\nYou must have the following files in the directory or disk from which "
    "you are running this INSTALL.EXE program:\r\n\n    TALLO.EXE\r\n    TALLO.HLP\r\n    "
    "TALLOREP.EXE\r\n    CTL3DV2.DLL (or  ~CTL3DV2.DLL)\r\n    README.TXT";
const char* const kNoAnswerStart =
    "The Tallimo files have been successfully copied to the directory you specified.";

// Seeds 0 to 4 start with 0, 7, 14, 21 and 28 and rise by 13 per byte, modulo 256. One product
// file's contents therefore cannot pass for another's, even where only the first byte is looked
// at.
std::string Bytes(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 13 + seed * 7) % 256);
    }
    return bytes;
}

struct Product {
    const char* name;
    std::size_t size;
};
// The position in this table is the file's seed for Bytes and its index for SourceTime. Reordering
// the rows changes what the tests expect, for example Bytes(1536, 1) for TALLO.EXE.
const Product kProduct[] = {{"ctl3dv2.dll", 700},
                            {"tallo.exe", 1536},
                            {"tallorep.exe", 2000},
                            {"tallo.hlp", 512},
                            {"readme.txt", 90}};

// A time on an even second in 1995 and after, as a DOS date and time can hold it.
fs::file_time_type SourceTime(int i) {
    // Index 0 is May 9, 1995, 06:13:20 UTC, and each further index is three days later, so index 4
    // lies twelve days after it. Every value is an even number of seconds, because DOS file times
    // count in steps of two.
    const std::chrono::sys_seconds when{std::chrono::seconds(800'000'000 + i * 86'400 * 3)};
    return std::chrono::file_clock::from_sys(when);
}

// The product files in work/, each with its own date; `extra` adds or replaces files.
ScenarioOptions WithProduct(std::vector<std::pair<std::string, std::string>> extra = {},
                            bool library = true) {
    ScenarioOptions options;
    int seed = 0;
    for (const Product& file : kProduct) {
        if (library || std::string(file.name) != "ctl3dv2.dll") {
            options.files.emplace_back(file.name, Bytes(file.size, seed));
        }
        // Counts a library that was left out as well, so that the other files keep the seeds they
        // have in the table.
        ++seed;
    }
    // Added after the product files, because an entry with a product file's name has to come later
    // to replace its contents.
    for (auto& file : extra) {
        options.files.push_back(std::move(file));
    }
    options.prepare = [](const std::string& work) {
        int i = 0;
        for (const Product& file : kProduct) {
            // The library may be missing from work/, so an error here is no failure. The index
            // advances all the same, which keeps each remaining file on its own date.
            std::error_code ignored;
            fs::last_write_time(fs::path(work) / file.name, SourceTime(i++), ignored);
        }
    };
    return options;
}

ScenarioRun RunInstaller(const std::string& scenario,
                         const ScenarioOptions& options = WithProduct()) {
    return RunScenario(kProgram, scenario, options);
}

std::vector<std::string> Statuses(const ScenarioRun& run) {
    std::vector<std::string> texts;
    // Takes the texts set on control 440 of the dialog, the status line, in transcript order.
    // Repeats are kept: a text that is set twice appears twice in the list.
    for (const JsonValue& event : run.Events("text")) {
        if (event.StringOf("window") == "D_DRIVE" && event.NumberOf("id") == 440) {
            texts.push_back(event.StringOf("text"));
        }
    }
    return texts;
}

// The index in the transcript of the nth event of a kind (0-based), or -1.
int IndexOf(const ScenarioRun& run, const std::string& kind, int nth = 0) {
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        // The left side of && is evaluated first, so nth is counted down only at events of the
        // wanted kind. With nth = 1 the first match lowers it to 0 without returning, and the
        // second match returns its index.
        if (run.events[i].StringOf("event") == kind && nth-- == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The status line's text as the nth dump shows it.
std::string StatusInDump(const ScenarioRun& run, int nth) {
    // Missing data comes back as a text in angle brackets, so a comparison fails with a readable
    // reason and the transcript is never indexed with -1.
    const int index = IndexOf(run, "dump", nth);
    if (index < 0) {
        return "<no dump>";
    }
    for (const JsonValue& window : run.events[index].Find("windows")->AsArray()) {
        if (window.StringOf("template") != "D_DRIVE") {
            continue;
        }
        for (const JsonValue& control : window.Find("controls")->AsArray()) {
            if (control.NumberOf("id") == 440) {
                return control.StringOf("text");
            }
        }
    }
    return "<no status line>";
}

// The library as the system directory holds it: $XDG_DATA_HOME/tallimo/system by default.
std::string ReadWholeSystemLibrary(const ScenarioRun& run) {
    std::ifstream in(fs::path(run.directory) / "data" / "tallimo" / "system" / "ctl3dv2.dll",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program ended: WinMain returned 0 (the transcript's code) and the process `status`, which
// tells a failure at start.
void ExpectEnded(const ScenarioRun& run, int status = 0) {
    ASSERT_EQ(run.exitStatus, status) << run.Summary();
    // back() needs at least one event, hence an ASSERT here. It leaves only this helper, so the
    // calling test continues with its own checks.
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.back().StringOf("event"), "exit") << run.Summary();
    EXPECT_EQ(run.events.back().NumberOf("code"), 0);
    EXPECT_FALSE(run.First("error")) << run.Summary();
}

TEST(InstallScenario, FilesMissingComesFirstAlsoWhenAnotherCopyRuns) {
    for (const char* scenario : {"answer OK\n", "another-copy\nanswer OK\n"}) {
        SCOPED_TRACE(scenario);
        ScenarioOptions noLibrary = WithProduct({}, false);
        // Status 3 and the same single box are expected with another copy running too. A second
        // copy alone gives status 4, so this proves that the files are checked first.
        const ScenarioRun run = RunInstaller(scenario, noLibrary);
        ExpectEnded(run, 3);
        ASSERT_EQ(BoxTexts(run), (std::vector<std::string>{kFilesMissing})) << run.Summary();
        const JsonValue& box = *run.First("messagebox");
        EXPECT_EQ(box.StringOf("caption"), kTitle);
        EXPECT_EQ(box.StringOf("icon"), "exclamation");
        EXPECT_TRUE(box.Find("owner")->IsNull());
        EXPECT_FALSE(run.First("dump"));
    }
}

TEST(InstallScenario, OnlyTheBackupNameOfTheLibraryIsEnough) {
    ScenarioOptions options = WithProduct({{"~CTL3DV2.DLL", Bytes(700, 0)}}, false);
    // Control 103 is Cancel. The program reaches its dialog and ends from there without a box, so
    // the start accepted the backup name in place of CTL3DV2.DLL.
    const ScenarioRun run = RunInstaller("click 103\n", options);
    ExpectEnded(run);
    EXPECT_TRUE(BoxTexts(run).empty()) << run.Summary();
}

TEST(InstallScenario, ASecondCopyIsRefused) {
    // All the product files are present here, so the check for missing files passes and the one
    // for a running copy decides. Status 4 tells this refusal from the 3 of missing files.
    const ScenarioRun run = RunInstaller("another-copy\nanswer OK\n");
    ExpectEnded(run, 4);
    EXPECT_EQ(BoxTexts(run), (std::vector<std::string>{"Tallimo Installation already running"}));
    EXPECT_EQ(run.First("messagebox")->StringOf("icon"), "exclamation");
}

TEST(InstallScenario, CancelEndsAtOnceAndEscapeDoesNothing) {
    const ScenarioRun run = RunInstaller("key escape\ndump\nclick 103\n");
    ExpectEnded(run);
    EXPECT_TRUE(BoxTexts(run).empty());
    EXPECT_EQ(StatusInDump(run, 0), "status");  // still the entry view, untouched
    EXPECT_FALSE(run.First("unrun")) << run.Summary();
    EXPECT_FALSE(fs::exists(fs::path(run.workDirectory) / "TALLIMO"));
}

TEST(InstallScenario, FreshInstallationWithTheShellRunning) {
    const ScenarioRun run = RunInstaller(
        "date 1995-03-15\n"
        "progman running\n"
        "click 1\n"
        "answer Yes\n"
        "answer OK\n");
    ExpectEnded(run);
    EXPECT_EQ(BoxTexts(run), (std::vector<std::string>{kGroupQuestion, kCompleted}))
        << run.Summary();
    const auto boxes = run.Events("messagebox");
    EXPECT_EQ(boxes[0].StringOf("buttons"), "yesno");
    EXPECT_EQ(boxes[0].StringOf("icon"), "none");
    EXPECT_EQ(boxes[0].StringOf("owner"), "D_DRIVE");
    EXPECT_EQ(boxes[1].StringOf("caption"), "             Tallimo             ");

    // The full list fixes the order of the work: the library goes into the system directory before
    // the target is created, and the group comes only after all files are copied. The target gives
    // two directory lines, one without a name and one for its single level. The group text is set
    // twice, so it has to be listed twice.
    EXPECT_EQ(Statuses(run), (std::vector<std::string>{
                                 "Checking SYSTEM Directory ...",
                                 "    Copying CTL3DV2.DLL ...",
                                 "     Directory ...",
                                 "     Directory TALLIMO ...",
                                 "    Backup CTL3DV2.DLL ...",
                                 "    Copying TALLO.EXE ...",
                                 "    Copying TALLOREP.EXE ...",
                                 "    Copying TALLO.HLP ...",
                                 "    Copying README.TXT ...",
                                 "  Creating sample statistics series ...",
                                 "       All files copied.",
                                 "Creating Tallimo program group ...",
                                 "Creating Tallimo program group ...",
                             }));

    std::vector<std::string> dde;
    for (const JsonValue& event : run.Events("dde")) {
        dde.push_back(event.StringOf("call"));
    }
    // The broadcast and the command are each acknowledged before the next step, and the
    // conversation closes with a terminate from either side.
    EXPECT_EQ(dde, (std::vector<std::string>{"initiate", "ack", "execute", "ack", "terminate",
                                             "terminate"}));
    // The starting value makes a transcript without a command fail with a readable text instead of
    // an empty one.
    std::string command = "<no execute>";
    for (const JsonValue& event : run.Events("dde")) {
        if (event.StringOf("call") == "execute") {
            command = event.StringOf("command");
        }
    }
    EXPECT_EQ(command,
              "[CreateGroup(\"Tallimo\")][ShowGroup(\"Tallimo\",1)][AddItem(C:\\TALLIMO\\TALLO."
              "EXE,Tallimo)][AddItem(C:\\TALLIMO\\TALLOREP.EXE,Tallimo Report)][AddItem(C:\\"
              "TALLIMO\\TALLO.HLP,Tallimo Help)][AddItem(C:\\TALLIMO\\README.TXT,Read Me)]");
    // A shell that is already running answers the first broadcast, so progman.exe need not be
    // started.
    EXPECT_FALSE(run.First("exec"));
}

TEST(InstallScenario, CopiedFilesKeepTheirBytesAndDatesAndTheLibraryIsABackup) {
    // No declines the program group, so the run goes from the copied files straight to the
    // completion box, which OK closes.
    const ScenarioRun run = RunInstaller("date 1995-03-15\nclick 1\nanswer No\nanswer OK\n");
    ExpectEnded(run);
    const fs::path target = fs::path(run.workDirectory) / "TALLIMO";
    // Runs along with the table, because it is both the seed of the contents and the index of the
    // date.
    int i = 0;
    for (const Product& file : kProduct) {
        SCOPED_TRACE(file.name);
        std::string name = file.name;
        for (char& c : name) {
            // toupper is defined only for values in the range of unsigned char, so the character
            // is converted before the call.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (name == "CTL3DV2.DLL") {
            // The target holds the library only under its backup name, in lower case, while the
            // other files are looked up in upper case.
            name = "~ctl3dv2.dll";
        }
        EXPECT_EQ(run.ReadWorkFile("TALLIMO/" + name), Bytes(file.size, i));
        std::error_code error;
        // With an error code the call does not throw for a missing file; the comparison fails
        // instead and the message says why.
        EXPECT_EQ(fs::last_write_time(target / name, error), SourceTime(i)) << error.message();
        ++i;
    }
    // Both spellings are checked, since a host file system may tell them apart.
    EXPECT_FALSE(fs::exists(target / "ctl3dv2.dll"));
    EXPECT_FALSE(fs::exists(target / "CTL3DV2.DLL"));
    // The date in the scenario makes these names predictable: with March 1995 as the current
    // month, the sample series covers the three months before it, February and January 1995 and
    // December 1994.
    for (const char* name : {"ser900.ini", "S9009502.dat", "S9009501.dat", "S9009412.dat"}) {
        EXPECT_TRUE(fs::exists(target / name)) << name;
    }
    // These sizes fit the figure used in the free space test: 72 bytes plus three files of 1488
    // make 4536 bytes for the sample series.
    EXPECT_EQ(fs::file_size(target / "ser900.ini"), 72u);
    EXPECT_EQ(fs::file_size(target / "S9009502.dat"), 1488u);
    // The library also went into the system directory, under its own name.
    EXPECT_EQ(ReadWholeSystemLibrary(run), Bytes(700, 0));
}

TEST(InstallScenario, UpgradeMovesOldProgramFilesAndKeepsData) {
    ScenarioOptions options = WithProduct({{"TALLIMO/TALLO.EXE", "old counting program"},
                                           {"TALLIMO/ser001.ini", "Old series\n"},
                                           {"TALLIMO/s0019403.dat", "old data"}});
    const ScenarioRun run = RunInstaller("click 1\nanswer No\nanswer OK\n", options);
    ExpectEnded(run);
    ASSERT_FALSE(BoxTexts(run).empty());
    // The target already holds an earlier program, so the question gains a second sentence; a
    // fresh installation asks kGroupQuestion alone.
    EXPECT_EQ(BoxTexts(run)[0], std::string(kGroupQuestion) + kUpgradeSentence);
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/oldtallo/TALLO.EXE"), "old counting program");
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/TALLO.EXE"), Bytes(1536, 1));
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/ser001.ini"), "Old series\n");
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/s0019403.dat"), "old data");
}

TEST(InstallScenario, ATwoLevelTargetIsCreatedLevelByLevel) {
    // The path passes through two levels of escaping, C++ and then the script, so four backslashes
    // here become one in the edit field. It is typed in lower case with three trailing spaces, and
    // the directories checked below carry no spaces.
    const ScenarioRun run =
        RunInstaller("type 101 \"c:\\\\apps\\\\tally   \"\nclick 1\nanswer No\nanswer OK\n");
    ExpectEnded(run);
    const std::vector<std::string> statuses = Statuses(run);
    // Entries 0 and 1 concern the library, so the directory lines start at index 2: one without a
    // name, then one for each level of the path.
    const std::vector<std::string> directories(statuses.begin() + 2, statuses.begin() + 5);
    EXPECT_EQ(directories,
              (std::vector<std::string>{"     Directory ...", "     Directory apps ...",
                                        "     Directory tally ..."}))
        << run.Summary();
    EXPECT_TRUE(fs::is_directory(fs::path(run.workDirectory) / "apps" / "tally"));
    EXPECT_EQ(run.ReadWorkFile("apps/tally/README.TXT"), Bytes(90, 4));
}

TEST(InstallScenario, TheShellAnswersOnlyAfterItWasStarted) {
    if (OnRealWindows()) {
        GTEST_SKIP() << "time is virtual only headless";
    }
    // The waits stop one millisecond short of each deadline and then cross it: 1999 + 1 reaches
    // 2000 ms, where the shell is started, and 3999 + 1 more reaches 6000 ms, where it is asked
    // again. The dumps lie on either side, so a timer that runs early or late changes what they
    // show.
    const ScenarioRun run = RunInstaller(
        "progman starts\n"
        "click 1\n"
        "answer Yes\n"
        "wait 1999\n"
        "dump\n"
        "wait 1\n"
        "dump\n"
        "wait 3999\n"
        "dump\n"
        "wait 1\n"
        "answer OK\n");
    ExpectEnded(run);
    // At 1999 ms the first broadcast has gone unanswered, yet the status line still shows the last
    // text of the copying.
    EXPECT_EQ(StatusInDump(run, 0), "       All files copied.");
    EXPECT_EQ(StatusInDump(run, 1), "Making second attempt to contact Program Manager ...");
    const int exec = IndexOf(run, "exec");
    // An ASSERT, because the index is used on the next line and -1 would lie outside the
    // transcript.
    ASSERT_GE(exec, 0) << run.Summary();
    EXPECT_EQ(run.events[exec].StringOf("command"), "progman.exe");
    EXPECT_GT(exec, IndexOf(run, "dump", 0));
    EXPECT_LT(exec, IndexOf(run, "dump", 1));
    // IndexOf looks for the first such event, so this also shows that the unanswered broadcast
    // left none. Without any event it returns -1 and the check fails.
    EXPECT_GT(IndexOf(run, "dde"), IndexOf(run, "dump", 2));  // the second broadcast at 6 s
    EXPECT_EQ(BoxTexts(run), (std::vector<std::string>{kGroupQuestion, kCompleted}));
}

TEST(InstallScenario, NoShellAnswersAfterAboutEightSeconds) {
    if (OnRealWindows()) {
        GTEST_SKIP() << "time is virtual only headless";
    }
    // The dump is taken at 7999 ms and the message is due at 8000, so the last millisecond
    // separates the two in the transcript.
    const ScenarioRun run = RunInstaller(
        "progman absent\n"
        "click 1\n"
        "answer Yes\n"
        "wait 7999\n"
        "dump\n"
        "wait 1\n"
        "answer OK\n");
    ExpectEnded(run);
    const std::vector<std::string> boxes = BoxTexts(run);
    ASSERT_EQ(boxes.size(), 2u) << run.Summary();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this sentence.
    EXPECT_EQ(boxes[1].rfind(kNoAnswerStart, 0), 0u);
    EXPECT_GT(IndexOf(run, "messagebox", 1), IndexOf(run, "dump"));
    EXPECT_EQ(run.Events("messagebox")[1].StringOf("icon"), "exclamation");
    EXPECT_EQ(run.Events("exec").size(), 1u);
    // The entry view was back behind the message.
    std::map<int, bool> visible;
    // Replays the changes of visibility up to the second box. Later events overwrite earlier ones,
    // so the map ends with the state behind the message. An id without an event reads as false,
    // which is what a newly inserted entry holds.
    for (int i = 0; i < IndexOf(run, "messagebox", 1); ++i) {
        if (run.events[i].StringOf("event") == "show") {
            visible[static_cast<int>(run.events[i].NumberOf("id"))] =
                run.events[i].Find("visible")->AsBool();
        }
    }
    EXPECT_TRUE(visible[101]);
    EXPECT_TRUE(visible[310]);
    EXPECT_TRUE(visible[322]);
    EXPECT_FALSE(visible[440]);
}

TEST(InstallScenario, OkIsIgnoredWhileWaitingAndCancelEndsAtOnce) {
    // The second click on OK comes at 1000 ms, in the middle of the first wait. Were it taken as a
    // new start, another group question would open and the list of boxes would hold more than one
    // entry.
    const ScenarioRun run = RunInstaller(
        "progman absent\n"
        "click 1\n"
        "answer Yes\n"
        "wait 1000\n"
        "click 1\n"
        "wait 1500\n"
        "click 103\n");
    ExpectEnded(run);
    EXPECT_EQ(BoxTexts(run), (std::vector<std::string>{kGroupQuestion}));
    EXPECT_EQ(run.Events("exec").size(), 1u);  // at 2 s; Cancel came at 2.5 s
    EXPECT_FALSE(run.First("unrun")) << run.Summary();
}

TEST(InstallScenario, ADiskThatFillsUpHaltsTheCopyAndOkStartsOver) {
    // Writes 1 and 2 put the library into the system directory, 3 and 4 its backup; the 6th is
    // the second block of TALLO.EXE.
    const ScenarioRun run = RunInstaller(
        "fail dos-write 6\n"
        "click 1\n"
        "answer OK\n"
        "dump\n"
        "click 1\n"
        "answer OK\n"  // the library went into the system directory the first time
        "answer No\n"
        "answer OK\n");
    ExpectEnded(run);
    const std::vector<std::string> boxes = BoxTexts(run);
    // One box is enough to read the first text. The full count is required further down, after the
    // entry view has been examined.
    ASSERT_GE(boxes.size(), 1u) << run.Summary();
    EXPECT_EQ(boxes[0],
              "Error copying TALLO.EXE.\r\nInstallation halted.\r\n\nIf you are using disk "
              "compression software, the free space reading may overestimate the space available "
              "for executable files.  See README.TXT for information on manual installation.");
    EXPECT_EQ(run.Events("messagebox")[0].StringOf("icon"), "exclamation");
    // Back in the entry view after the failure.
    const JsonValue& dump = run.events[IndexOf(run, "dump")];
    for (const JsonValue& window : dump.Find("windows")->AsArray()) {
        if (window.StringOf("template") != "D_DRIVE") {
            continue;
        }
        for (const JsonValue& control : window.Find("controls")->AsArray()) {
            // Controls 101, 310 and 322 belong to the entry view and 440 is the status line. The
            // two are shown in turn, so the first three must be visible and the last one hidden.
            const auto id = control.NumberOf("id");
            if (id == 101 || id == 310 || id == 322) {
                EXPECT_TRUE(control.Find("visible")->AsBool()) << id;
            } else if (id == 440) {
                EXPECT_FALSE(control.Find("visible")->AsBool());
            }
        }
    }
    // The second OK ran the whole installation.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[1].rfind("There is already a copy of CTL3DV2.DLL", 0), 0u);
    EXPECT_EQ(boxes[3], kCompleted);
    // The first attempt broke off inside this file, so its full contents show that the second one
    // copied it again from the beginning.
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/TALLO.EXE"), Bytes(1536, 1));
    EXPECT_TRUE(fs::exists(fs::path(run.workDirectory) / "TALLIMO" / "ser900.ini"));
}

// The product disk entered under another name is the source directory all the same: nothing
// of it is moved into OLDTALLO, and it stays a disk that installs.
TEST(InstallScenario, TheDiskUnderAnotherNameKeepsEveryFile) {
    TALLIMO_NEEDS_SYMLINKS();
    const struct {
        const char* name;
        const char* scenario;
    } cases[] = {
        {"through a linked directory", "type 101 \"C:\\\\LINK\"\nclick 1\nanswer No\nanswer OK\n"},
        {"by another drive letter",
         "drive D: type=fixed root=..\ntype 101 \"D:\\\\WORK\"\nclick 1\nanswer No\nanswer OK\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioOptions options = WithProduct();
        // Copied out first, because the next statement replaces the step that sets the dates. The
        // new step calls the copy and then adds the link, so the files keep their dates.
        const auto setDates = options.prepare;
        options.prepare = [setDates](const std::string& work) {
            setDates(work);
            fs::create_directory_symlink(work, fs::path(work) / "LINK");
        };
        const ScenarioRun run = RunInstaller(c.scenario, options);
        ExpectEnded(run);
        EXPECT_EQ(BoxTexts(run), (std::vector<std::string>{kGroupQuestion, kCompleted}))
            << run.Summary();
        int seed = 0;
        for (const Product& file : kProduct) {
            SCOPED_TRACE(file.name);
            // The library takes its backup name, as in any installation into the source.
            const std::string name =
                std::string(file.name) == "ctl3dv2.dll" ? "~ctl3dv2.dll" : file.name;
            // The files are read at the top of work/, where the disk had them, and each must still
            // hold the bytes of its own seed.
            EXPECT_EQ(run.ReadWorkFile(name), Bytes(file.size, seed++));
        }
        EXPECT_FALSE(fs::exists(fs::path(run.workDirectory) / "oldtallo"));
        // The sample series lying next to the product files shows that the installation really ran
        // with the source as its target.
        EXPECT_TRUE(fs::exists(fs::path(run.workDirectory) / "ser900.ini"));
    }
}

// A second OK after a failed copy finds the new programs that the first one copied: they are
// not the earlier version, and the earlier version's backup in OLDTALLO stays as it was.
TEST(InstallScenario, OkAfterAFailedCopyKeepsTheBackupOfTheEarlierVersion) {
    ScenarioOptions options = WithProduct({{"TALLIMO/TALLO.EXE", "old counting program"},
                                           {"TALLIMO/TALLOREP.EXE", "old report program"},
                                           {"TALLIMO/~CTL3DV2.DLL", "old library"}});
    // Writes 1 and 2 put the library into the system directory, 3 and 4 its backup, 5 to 8
    // TALLO.EXE; the 10th is the second block of TALLOREP.EXE.
    const ScenarioRun run = RunInstaller(
        "fail dos-write 10\n"
        "click 1\n"
        "answer OK\n"
        "click 1\n"
        "answer OK\n"  // the library went into the system directory the first time
        "answer No\n"
        "answer OK\n",
        options);
    ExpectEnded(run);
    const std::vector<std::string> boxes = BoxTexts(run);
    ASSERT_EQ(boxes.size(), 4u) << run.Summary();
    EXPECT_EQ(boxes[0].rfind("Error copying TALLOREP.EXE.", 0), 0u);
    EXPECT_EQ(boxes[3], kCompleted);
    // At the second OK the target already holds the new TALLO.EXE. Moving that one into oldtallo
    // as well would overwrite the earlier program, and this line would read Bytes(1536, 1).
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/oldtallo/TALLO.EXE"), "old counting program");
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/oldtallo/TALLOREP.EXE"), "old report program");
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/oldtallo/~CTL3DV2.DLL"), "old library");
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/TALLO.EXE"), Bytes(1536, 1));
    // The first attempt stopped at the second block of this file, so all 2000 bytes can come only
    // from the second attempt.
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/TALLOREP.EXE"), Bytes(2000, 2));
    EXPECT_EQ(run.ReadWorkFile("TALLIMO/~ctl3dv2.dll"), Bytes(700, 0));
}

// The space asked for is what the installation copies, when that is more than the fixed figure.
TEST(InstallScenario, FreeSpaceIsCheckedForTheBytesToCopy) {
    // 700 + 1536 + 400000 + 512 + 90 bytes of product files and 4536 of the sample series: 398 KB.
    ScenarioOptions options = WithProduct({{"tallorep.exe", Bytes(400000, 2)}, {"d/.keep", ""}});
    // The sum is 407,374 bytes, or 397.8 KB, which the message rounds up to 398. The drive's
    // 400,000 free bytes are 390.6 KB: more than the fixed 247, so only the larger sum can refuse
    // it.
    const ScenarioRun run = RunInstaller(
        "drive D: type=fixed free=400000 root=d\n"
        "type 101 \"D:\\\\TALLY\"\n"
        "click 1\n"
        "answer OK\n"
        "click 103\n",
        options);
    ExpectEnded(run);
    EXPECT_EQ(BoxTexts(run),
              (std::vector<std::string>{
                  "Insufficient disk space on selected drive.\r\n398 KB bytes free space "
                  "required.\r\n\nTo proceed with installation, you must select another drive "
                  "with sufficient space, or create space on the selected drive."}))
        << run.Summary();
    EXPECT_FALSE(fs::exists(fs::path(run.workDirectory) / "d" / "TALLY"));
}

TEST(InstallScenario, DrivesThatCannotTakeTheInstallation) {
    // The required 247 KB are 247 * 1024 = 252,928 bytes, so the drive in the last case, with
    // 252,927 free, is one byte short. A refusal leaves the dialog open, which is why each
    // scenario ends with a click on Cancel.
    struct Case {
        const char* name;
        const char* scenario;
        const char* box;
        const char* icon;
    } cases[] = {
        {"no such drive", "type 101 \"q:\\\\TALLY\"\nclick 1\nanswer OK\nclick 103\n",
         "\"q:\" is not a valid drive. Please change the drive letter.", "exclamation"},
        {"floppy",
         "drive A: type=removable root=a\ntype 101 \"A:\\\\TALLY\"\nclick 1\n"
         "answer OK\nclick 103\n",
         "\"A:\" is a floppy drive. Please change the drive letter to a hard drive.",
         "information"},
        {"remote, No",
         "drive N: type=remote root=n\ntype 101 \"N:\\\\TALLY\"\nclick 1\n"
         "answer No\nclick 103\n",
         "\"N:\" is a remote drive.\r\n\nDo you wish to install Tallimo on the remote drive?  "
         "If you choose NO, you can select another drive.",
         "stop"},
        {"other drive one byte short",
         "drive D: type=fixed free=252927 root=d\ntype 101 \"D:\\\\TALLY\"\nclick 1\n"
         "answer OK\nclick 103\n",
         "Insufficient disk space on selected drive.\r\n247 KB bytes free space required.\r\n\n"
         "To proceed with installation, you must select another drive with sufficient space, or "
         "create space on the selected drive.",
         "exclamation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The .keep files are there so that the directories a, n and d exist, which the scenarios
        // use as roots of their drives.
        ScenarioOptions options = WithProduct({{"a/.keep", ""}, {"n/.keep", ""}, {"d/.keep", ""}});
        const ScenarioRun run = RunInstaller(c.scenario, options);
        ExpectEnded(run);
        ASSERT_EQ(BoxTexts(run), (std::vector<std::string>{c.box})) << run.Summary();
        EXPECT_EQ(run.First("messagebox")->StringOf("icon"), c.icon);
        EXPECT_FALSE(fs::exists(fs::path(run.workDirectory) / "d" / "TALLY"));
        // No status text at all means that the drive is refused before the first step, even before
        // the library goes into the system directory.
        EXPECT_TRUE(Statuses(run).empty());
    }
}

TEST(InstallScenario, AnotherDriveWithJustEnoughRoomIsTaken) {
    ScenarioOptions options = WithProduct({{"d/.keep", ""}});
    // 252,928 bytes are exactly 247 KB. Together with the case that is one byte short, this fixes
    // the limit: free space equal to the requirement is enough.
    const ScenarioRun run = RunInstaller(
        "drive D: type=fixed free=252928 root=d\n"
        "type 101 \"d:\\\\tally\"\n"
        "click 1\n"
        "answer No\n"
        "answer OK\n",
        options);
    ExpectEnded(run);
    EXPECT_EQ(BoxTexts(run), (std::vector<std::string>{kGroupQuestion, kCompleted}))
        << run.Summary();
    EXPECT_EQ(run.ReadWorkFile("d/tally/TALLO.EXE"), Bytes(1536, 1));
    EXPECT_TRUE(fs::exists(fs::path(run.workDirectory) / "d" / "tally" / "ser900.ini"));
}

TEST(InstallScenario, StartUpFailuresOfTheLayer) {
    {
        const ScenarioRun run = RunInstaller("fail createdialog\nanswer OK\n");
        // Status 1 is shared by the three start-up failures in this test, while 3 and 4 stand for
        // missing files and a second copy.
        ExpectEnded(run, 1);
        ASSERT_EQ(BoxTexts(run), (std::vector<std::string>{"Unable to display dialog"}))
            << run.Summary();
        const JsonValue& box = *run.First("messagebox");
        EXPECT_EQ(box.StringOf("caption"), "System Error");
        EXPECT_EQ(box.StringOf("icon"), "stop");
        EXPECT_TRUE(box.Find("systemmodal")->AsBool());
        EXPECT_TRUE(box.Find("owner")->IsNull());
    }
    // These two failures end the program without a message, so the scenarios need no answer.
    for (const char* fault : {"fail registerclass\n", "fail createwindow\n"}) {
        SCOPED_TRACE(fault);
        const ScenarioRun run = RunInstaller(fault);
        ExpectEnded(run, 1);
        EXPECT_TRUE(BoxTexts(run).empty()) << run.Summary();
    }
}

TEST(InstallScenario, TheDialogStartsInTheEntryView) {
    const ScenarioRun run = RunInstaller("dump\nclick 103\n");
    ExpectEnded(run);
    const int index = IndexOf(run, "dump");
    ASSERT_GE(index, 0) << run.Summary();
    // Collects the dialog's controls by id, so that the checks below do not depend on their order
    // in the dump.
    std::map<std::int64_t, JsonValue> controls;
    for (const JsonValue& window : run.events[index].Find("windows")->AsArray()) {
        if (window.StringOf("template") == "D_DRIVE") {
            EXPECT_EQ(window.StringOf("title"), kTitle);
            for (const JsonValue& control : window.Find("controls")->AsArray()) {
                controls[control.NumberOf("id")] = control;
            }
        }
    }
    // Checked before any access, because controls[101] would insert an empty value for a missing
    // id.
    ASSERT_EQ(controls.count(101), 1u) << run.Summary();
    EXPECT_EQ(controls[101].StringOf("text"), "C:\\TALLIMO");
    // The edit field takes at most 35 characters, the length of the long target in the group
    // command test.
    EXPECT_EQ(controls[101].NumberOf("limit"), 35);
    // The entry view together with the buttons, among them 1 for OK and 103 for Cancel.
    for (int id : {101, 310, 322, 1, 103, 104}) {
        EXPECT_TRUE(controls[id].Find("visible")->AsBool()) << id;
    }
    // The status line, 440, stays hidden until the installation starts. 205 is hidden too, yet it
    // holds a text that is checked below.
    for (int id : {102, 205, 440}) {
        EXPECT_FALSE(controls[id].Find("visible")->AsBool()) << id;
    }
    EXPECT_EQ(controls[205].StringOf("text"), "C:\\");  // the source directory
}

}  // namespace
}  // namespace tallimo::testing
