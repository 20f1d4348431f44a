/*
 * Runs Save As through SaveReportToFile and checks the dialog request, the saved bytes, the
 * messages and what remains in the scratch directory. The usual path writes the ReportFile, queues
 * a dialog answer and saves. The report goes into a temporary file beside the chosen one first and
 * takes its place at the end, so an earlier file survives a failure whole. To test this, files,
 * links and left temporaries are planted on the names used on the way, and single DOS calls are
 * made to fail.
 */
#include "outputs_save.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "child_process.h"
#include "output/outputs.h"
#include "output/save_output.h"
#include "platform/dos.h"
#include "store/report_request.h"
#include "test_env.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A run killed while it saved: its temporary file beside the chosen one, half written, and
// nothing done after.
TALLIMO_CHILD_ROLE(LeavesAHalfWrittenTemporary) {
    int handle = -1;
    // The result 1 tells the parent, which expects 0, that no file could be made.
    if (DosCreateTemporary(arguments.at(0).c_str(), &handle) != DOS_OK) {
        return 1;
    }
    UINT done = 0;
    // 13 is the length of the text without its terminating zero.
    DosWrite(handle, "half a report", 13, &done);
    // Flushed by hand, because _Exit need not write out what stdio still holds.
    std::fflush(nullptr);
    // _Exit runs no exit handlers and no static destructors, so no clean-up at exit can remove the
    // file, just as if the process had been killed.
    std::_Exit(0);
}

TEST_F(OutputsSave, TheDialogIsAskedAsTheProgramFillsIt) {
    // No answer is queued, so both dialogs are cancelled and just the requests count.
    SaveReportToFile(ReportDialog);
    SaveReportToFile(ReportDialog);  // the filter text is converted only once

    ASSERT_EQ(backend.saveRequests.size(), 2u);
    for (const SaveRequest& request : backend.saveRequests) {
        const OPENFILENAME& fields = request.fields;
        EXPECT_EQ(fields.lStructSize, 72u);
        EXPECT_EQ(fields.hwndOwner, ReportDialog);
        EXPECT_EQ(fields.hInstance, ::ProgramInstance);
        EXPECT_EQ(request.filter, (std::vector<std::string>{"Text Files (*.TXT)", "*.txt",
                                                            "All Files (*.*)", "*.*"}));
        EXPECT_EQ(fields.nFilterIndex, 0u);
        EXPECT_EQ(request.initialFile, "*.txt");
        EXPECT_EQ(fields.nMaxFile, 128u);
        EXPECT_EQ(fields.lpstrFileTitle, nullptr);
        EXPECT_EQ(fields.lpstrInitialDir, nullptr);
        EXPECT_EQ(fields.lpstrCustomFilter, nullptr);
        EXPECT_EQ(request.title, "Tallimo  -  Save File As ...");
        EXPECT_EQ(request.defaultExtension, "txt");
        EXPECT_EQ(fields.Flags, 0x880Eu);
    }
}

TEST_F(OutputsSave, TheSavedFileIsTheReportByteForByte) {
    std::string wide(1300, 'w');
    // 1300 characters are more than twice 511, so such a line does not fit into two pieces of that
    // size, and 70000 is beyond the 65535 that a 16-bit count can hold. The last case shows that
    // no line end is added.
    struct Case {
        const char* name;
        std::string report;
    } const cases[] = {
        {"a short report", "Statistics for April 1994\r\n\r\n\tMon\tTue\r\n"},
        {"lines longer than 511 characters", wide + "\r\n" + wide + "x\r\nend\r\n"},
        {"above 64 KiB", std::string(70000, 'z') + "\r\n"},
        {"no line end at the end", "last line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.messageBoxes.clear();
        WriteReport(c.report);
        // The name is the same in each case, so from the second one on the save replaces an
        // existing file.
        Choose("saved.txt");

        SaveReportToFile(ReportDialog);

        EXPECT_TRUE(backend.messageBoxes.empty());
        // Comparing inside EXPECT_TRUE keeps a failure from printing 70000 characters.
        EXPECT_TRUE(ReadWholeFile("saved.txt") == c.report);
        EXPECT_EQ(OtherFiles(), std::vector<std::string>{"saved.txt"});
        EXPECT_EQ(ReportStream, nullptr);
    }
    // Saving must leave the current directory alone: the relative names used here, such as
    // "saved.txt", depend on it.
    EXPECT_EQ(fs::current_path(), directory.path());
}

TEST_F(OutputsSave, AnExistingFileIsReplacedWhole) {
    // Much longer than the new report, so that writing over it without cutting it off would leave
    // old bytes at the end.
    WriteWholeFile("old.txt", std::string(5000, 'o'));
    // Files that happen to carry the names used on the way are not touched.
    WriteWholeFile("~tallo00.tmp", "someone's");
    WriteWholeFile("~tallo00.bak", "someone else's");
    WriteReport("new\r\n");
    Choose("old.txt");

    SaveReportToFile(ReportDialog);

    EXPECT_TRUE(backend.messageBoxes.empty());
    EXPECT_EQ(ReadWholeFile("old.txt"), "new\r\n");
    EXPECT_EQ(ReadWholeFile("~tallo00.tmp"), "someone's");
    EXPECT_EQ(ReadWholeFile("~tallo00.bak"), "someone else's");
    EXPECT_EQ(OtherFiles(), (std::vector<std::string>{"old.txt", "~tallo00.bak", "~tallo00.tmp"}));
}

// Links planted on the names used on the way, pointing at a file of the user's or at nothing,
// neither stop the save nor get written through.
TEST_F(OutputsSave, LinksOnTheNamesUsedOnTheWayAreLeftAlone) {
    TALLIMO_NEEDS_SYMLINKS();
    WriteWholeFile("old.txt", "earlier report\r\n");
    WriteWholeFile("precious.txt", "the user's own");
    // The first link leads to a real file, the second to nothing. Both hold .tmp names, so the
    // save has to step past two numbers to find a free one.
    fs::create_symlink("precious.txt", "~tallo00.tmp");
    // A dangling link looks absent to a check that follows links, yet opening it for writing could
    // create ghost.txt; the test looks for that file afterwards.
    fs::create_symlink("ghost.txt", "~tallo01.tmp");
    fs::create_symlink("ghost.txt", "~tallo00.bak");
    WriteReport("new\r\n");
    Choose("old.txt");

    SaveReportToFile(ReportDialog);

    EXPECT_TRUE(backend.messageBoxes.empty());
    EXPECT_EQ(ReadWholeFile("old.txt"), "new\r\n");
    EXPECT_EQ(ReadWholeFile("precious.txt"), "the user's own");
    EXPECT_FALSE(fs::exists("ghost.txt"));
    for (const char* link : {"~tallo00.tmp", "~tallo01.tmp", "~tallo00.bak"}) {
        // is_symlink looks at the link itself, so it also finds the dangling ones, which exists
        // would report as missing.
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    }
    EXPECT_EQ(OtherFiles(), (std::vector<std::string>{"old.txt", "precious.txt", "~tallo00.bak",
                                                      "~tallo00.tmp", "~tallo01.tmp"}));
}

// A name given without an extension gets the default one as given: a link of that name, to a
// file without an extension, is neither written through nor the model of a file beside its
// target.
TEST_F(OutputsSave, TheDefaultExtensionGoesOnTheNameAsGiven) {
    TALLIMO_NEEDS_SYMLINKS();
    WriteWholeFile("notes", "the user's own");
    fs::create_symlink("notes", "link");
    WriteReport("new\r\n");
    Choose("link");

    SaveReportToFile(ReportDialog);

    EXPECT_TRUE(backend.messageBoxes.empty());
    EXPECT_EQ(ReadWholeFile("link.txt"), "new\r\n");
    EXPECT_EQ(ReadWholeFile("notes"), "the user's own");
    EXPECT_TRUE(fs::is_symlink("link"));
    EXPECT_EQ(OtherFiles(), (std::vector<std::string>{"link", "link.txt", "notes"}));
}

// Runs killed while they saved leave their files beside the chosen one; with all the names
// taken no save could be made. Those files go, and a user's own file of such a name stays.
TEST_F(OutputsSave, FilesThatKilledRunsLeftBesideAreClearedAndTheUsersStay) {
    WriteWholeFile("~tallo00.tmp", "the user's own");
    // With 00 taken above, runs 1 to 99 use up all hundred two-digit names. The save below can
    // succeed only if the left files are cleared first.
    for (int run = 1; run < 100; ++run) {
        char name[16];
        std::snprintf(name, sizeof name, "~tallo%02d.tmp", run);
        // Made in a child process, because the file has to outlive a maker that ended without
        // cleaning up.
        ASSERT_EQ(tallimo::testing::RunInChild("LeavesAHalfWrittenTemporary", {name}), 0);
        ASSERT_TRUE(fs::exists(name));
        // Tried once, after the first file. Without marks a left temporary cannot be told from a
        // user's own file, and the expectations below could not be met.
        if (run == 1 && !platform::DosIsLeftTemporary(name)) {
            GTEST_SKIP() << "the file system keeps no marks on files";
        }
    }
    WriteReport("new\r\n");
    Choose("old.txt");

    SaveReportToFile(ReportDialog);

    EXPECT_TRUE(backend.messageBoxes.empty());
    EXPECT_EQ(ReadWholeFile("old.txt"), "new\r\n");
    EXPECT_EQ(ReadWholeFile("~tallo00.tmp"), "the user's own");
    EXPECT_EQ(OtherFiles(), (std::vector<std::string>{"old.txt", "~tallo00.tmp"}));
}

TEST_F(OutputsSave, CancellingTheDialogOnlySaysSo) {
    WriteReport("x\r\n");
    backend.saveAnswers.push_back(SaveAnswer(SaveDialogAnswer::Cancelled));

    SaveReportToFile(ReportDialog);

    ExpectOneMessage(NotSavedText, ReportWindowTitle, MB_ICONINFORMATION);
    EXPECT_TRUE(OtherFiles().empty());
}

// Both cases end in the same two messages, and nothing is written. In the second the dialog itself
// succeeds, but the directory and 130 more characters exceed the 128 bytes offered for the path.
TEST_F(OutputsSave, AFailingDialogIsReportedBeforeTheNotSavedNotice) {
    struct Case {
        const char* name;
        SaveDialogAnswer answer;
    } const cases[] = {
        {"the dialog cannot start", SaveAnswer(SaveDialogAnswer::Failed, "", CDERR_DIALOGFAILURE)},
        // 130 characters of path cannot go into the 128-byte buffer.
        {"a path longer than the buffer",
         SaveAnswer(SaveDialogAnswer::Chosen,
                    (fs::current_path() / std::string(130, 'p')).string())},
    };
    WriteReport("x\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.messageBoxes.clear();
        backend.saveAnswers.push_back(c.answer);

        SaveReportToFile(ReportDialog);

        // The order is part of the check: first the error, then the notice that a cancelled dialog
        // gives as well.
        ASSERT_EQ(backend.messageBoxes.size(), 2u);
        EXPECT_EQ(backend.messageBoxes[0].text, "Error starting Save File Dialog.\r\n\n");
        EXPECT_EQ(backend.messageBoxes[0].caption, "System Error");
        EXPECT_EQ(backend.messageBoxes[0].type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(backend.messageBoxes[1].text, NotSavedText);
        EXPECT_EQ(backend.messageBoxes[1].type, MB_OK | MB_ICONINFORMATION);
        EXPECT_TRUE(OtherFiles().empty());
    }
}

TEST_F(OutputsSave, AFileThatCannotBeWrittenIsLeftAlone) {
    WriteReport("report\r\n");
    // A directory holds the chosen name. It cannot be opened as a file, and with a file inside it
    // cannot simply be removed to make room.
    fs::create_directory("taken.txt");
    WriteWholeFile("taken.txt/inside", "earlier");
    Choose("taken.txt");

    SaveReportToFile(ReportDialog);

    ExpectOneMessage(CannotCreateText, "Tallimo - Save File", MB_ICONEXCLAMATION);
    EXPECT_TRUE(fs::is_directory("taken.txt"));
    EXPECT_EQ(ReadWholeFile("taken.txt/inside"), "earlier");
    EXPECT_EQ(OtherFiles(), std::vector<std::string>{"taken.txt"});
}

TEST_F(OutputsSave, AMissingDirectoryIsReported) {
    WriteReport("report\r\n");
    // The save must not create the directory either: OtherFiles() lists directories too and would
    // show it.
    Choose("gone/saved.txt");

    SaveReportToFile(ReportDialog);

    ExpectOneMessage(CannotCreateText, "Tallimo - Save File", MB_ICONEXCLAMATION);
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_F(OutputsSave, AMissingReportFileLeavesANewFileEmptyAndAnOldOneWhole) {
    // No report is written in this test, so the save gets past the dialog and fails at opening the
    // ReportFile. A new name is then left as an empty file, while an existing file keeps its
    // contents.
    Choose("new.txt");
    SaveReportToFile(ReportDialog);
    ExpectOneMessage("System error opening temp file", "Tallimo - Save File", MB_ICONEXCLAMATION);
    EXPECT_TRUE(FileExists("new.txt"));
    EXPECT_EQ(ReadWholeFile("new.txt"), "");

    backend.messageBoxes.clear();
    WriteWholeFile("old.txt", "earlier report\r\n");
    Choose("old.txt");
    SaveReportToFile(ReportDialog);
    ExpectOneMessage("System error opening temp file", "Tallimo - Save File", MB_ICONEXCLAMATION);
    EXPECT_EQ(ReadWholeFile("old.txt"), "earlier report\r\n");
    EXPECT_EQ(OtherFiles(), (std::vector<std::string>{"new.txt", "old.txt"}));
}

// Every DOS call of a save over an existing file fails once in turn (a save makes fewer than
// 20 of each kind): each run either saves the whole report or says the file was not saved and
// leaves the earlier file as it was. A failing delete only leaves a file of the way behind.
TEST_F(OutputsSave, AnyFailingFileCallLeavesTheEarlierFileWhole) {
    const std::string report = std::string(3000, 'r') + "\r\n" + std::string(200, 's') + "\r\n";
    const std::string earlier = "earlier report\r\n";
    const std::string faults[] = {"dos-open",  "dos-create",  "dos-read",
                                  "dos-write", "dos-replace", "dos-delete"};
    for (const std::string& fault : faults) {
        // Notes whether any run was refused. Without it, a fault that did not strike at all would
        // pass unnoticed, because each save would simply succeed.
        bool refused = false;
        // Once nth is higher than the number of such calls in a save, the fault is not met and the
        // run counts as an ordinary save.
        for (int nth = 1; nth <= 20; ++nth) {
            SCOPED_TRACE(fault + " " + std::to_string(nth));
            ClearFaults();
            backend.messageBoxes.clear();
            WriteReport(report);
            // Written anew for each run, since a successful save before it has replaced the file.
            WriteWholeFile("old.txt", earlier);
            Choose("old.txt");
            // Injected last, so that preparing the files cannot use up the fault.
            InjectFault(fault, nth);

            SaveReportToFile(ReportDialog);

            const std::string saved = ReadWholeFile("old.txt");
            if (backend.messageBoxes.empty()) {
                EXPECT_TRUE(saved == report);
            } else {
                refused = true;
                ASSERT_EQ(backend.messageBoxes.size(), 1u);
                EXPECT_EQ(backend.messageBoxes[0].caption, "Tallimo - Save File");
                EXPECT_EQ(saved, earlier);
            }
            for (const std::string& name : OtherFiles()) {
                if (name != "old.txt") {
                    EXPECT_EQ(fault, "dos-delete") << name << " was left behind";
                    // Removed so that the next run starts without it and is not blamed for it.
                    fs::remove(name);
                }
            }
        }
        // Each kind of call except the delete must have stopped at least one save. A failing
        // delete must not stop any: the report is in place by then, and just the clean-up is
        // incomplete.
        EXPECT_EQ(refused, fault != "dos-delete") << fault;
    }
}

TEST_F(OutputsSave, AFullDiskIsReportedAndKeepsTheEarlierFile) {
    WriteReport(std::string(20000, 'd') + "\r\n");
    WriteWholeFile("old.txt", "earlier report\r\n");
    Choose("old.txt");
    // A failing first write serves as the full disk. The temporary file exists by then, so the
    // test also shows that it is removed again.
    InjectFault("dos-write", 1);

    SaveReportToFile(ReportDialog);

    // The text says "write" where a file that cannot be created gets "open", so the user can tell
    // the two apart.
    ExpectOneMessage("      File not saved.\r\n Unable to write specified file. ",
                     "Tallimo - Save File", MB_ICONEXCLAMATION);
    EXPECT_EQ(ReadWholeFile("old.txt"), "earlier report\r\n");
    EXPECT_EQ(OtherFiles(), std::vector<std::string>{"old.txt"});
}

}  // namespace
