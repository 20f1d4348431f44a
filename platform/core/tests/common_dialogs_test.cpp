/*
 * Checks how the file-save call turns a backend's answer into the caller's buffers, offsets and
 * error code, and how a print request's template is looked up. The save tests queue an answer in
 * the fake backend, fill a request and call GetSaveFileName, which takes the answer, maps its
 * Linux path through the fixture's DOS hook and writes the result. CommDlgExtendedError is read
 * after the call to tell a cancel from a failure. The print test needs no window or queue and
 * walks a table of flag and name combinations.
 */
#include <cstring>

#include "core_test_support.h"

namespace platform::testing {
namespace {

class CoreSaveDialogTest : public CoreTest {
  protected:
    // Queues one answer for one later GetSaveFileName call; with an empty queue the dialog counts
    // as cancelled.
    void Answer(const std::string& linuxPath) {
        SaveDialogAnswer answer;
        answer.kind = SaveDialogAnswer::Chosen;
        answer.linuxPath = linuxPath;
        fake.saveAnswers.push_back(answer);
    }
};

TEST_F(CoreSaveDialogTest, TheChosenFileComesBackInDosForm) {
    Answer("/c/tallimo/report.txt");
    char file[128] = "rep900.txt";
    char title[32];
    OPENFILENAME request;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrFileTitle = title;
    request.nMaxFileTitle = sizeof title;
    request.lpstrDefExt = "txt";
    ASSERT_TRUE(GetSaveFileName(&request));
    EXPECT_STREQ(file, "C:\\TALLIMO\\REPORT.TXT");
    EXPECT_STREQ(title, "REPORT.TXT");
    // Both offsets count from the start of the path: "C:\TALLIMO\" is 3 + 7 + 1 = 11 characters,
    // and "REPORT." adds 7, which puts the extension at 18.
    EXPECT_EQ(request.nFileOffset, 11);
    EXPECT_EQ(request.nFileExtension, 18);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(fake.saveInitialNames[0], "rep900.txt");  // the backend saw the request
    EXPECT_EQ(fake.saveRequests[0].lpstrDefExt, request.lpstrDefExt);
}

TEST_F(CoreSaveDialogTest, ANameWithoutExtensionGetsTheDefaultOne) {
    Answer("/c/out");
    char file[32] = "";
    OPENFILENAME request;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrDefExt = "txt";
    ASSERT_TRUE(GetSaveFileName(&request));
    EXPECT_STREQ(file, "C:\\OUT.TXT");  // the name with its extension, in DOS form
}

TEST_F(CoreSaveDialogTest, APathLongerThanTheBufferFailsWithoutOverflowing) {
    Answer("/c/tallimo/report.txt");  // 21 characters and the zero
    char memory[40];
    std::memset(memory, '#', sizeof memory);
    // The buffer starts four bytes into the '#' filling, so a write before its start or past its
    // end shows up as a changed '#'.
    char* file = memory + 4;
    file[0] = '\0';
    OPENFILENAME request;
    request.lpstrFile = file;
    // Room for the 21 characters but not for the zero, one byte short of the 22 needed.
    request.nMaxFile = 21;
    EXPECT_FALSE(GetSaveFileName(&request));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // The first word holds the size that would be needed; nothing beyond the buffer changed.
    EXPECT_EQ(static_cast<unsigned char>(file[0]) | (static_cast<unsigned char>(file[1]) << 8), 22);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(memory[i], '#');
    }
    for (std::size_t i = 4 + 21; i < sizeof memory; ++i) {
        EXPECT_EQ(memory[i], '#') << i;
    }
    // Exactly large enough is fine.
    Answer("/c/tallimo/report.txt");
    request.nMaxFile = 22;
    EXPECT_TRUE(GetSaveFileName(&request));
    EXPECT_STREQ(file, "C:\\TALLIMO\\REPORT.TXT");
}

TEST_F(CoreSaveDialogTest, CancelledFailedAndUnmappedAnswers) {
    char file[64] = "";
    OPENFILENAME request;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    EXPECT_FALSE(GetSaveFileName(&request));  // nothing queued: cancelled
    // A cancel also returns FALSE, and the error code 0 is what sets it apart from a failure.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    SaveDialogAnswer failed;
    failed.kind = SaveDialogAnswer::Failed;
    failed.extendedError = CDERR_INITIALIZATION;
    fake.saveAnswers.push_back(failed);
    EXPECT_FALSE(GetSaveFileName(&request));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    Answer("/elsewhere/file.txt");  // no drive maps it
    EXPECT_FALSE(GetSaveFileName(&request));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_INVALIDFILENAME);
    // None of the three unsuccessful calls wrote to the file buffer.
    EXPECT_STREQ(file, "");
    OPENFILENAME noBuffer;
    EXPECT_FALSE(GetSaveFileName(&noBuffer));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

// What the backends show a Print dialog with: the program's template only when asked for, and
// the dialog's failure when that template is not there.
TEST(CorePrintTemplate, TheProgramsTemplateOnlyWhenAskedForAndThere) {
    // An empty template is enough, as only its name is looked up.
    RegisterDialogTemplate(Template("PRINT_TEMPLATE_TEST", {}));
    struct Case {
        const char* what;
        DWORD flags;
        LPCSTR name;
        bool found;
        DWORD error;  // 0: not failed
    } cases[] = {
        {"not asked for", 0, "PRINT_TEMPLATE_TEST", false, 0},
        {"asked for and there", PD_ENABLEPRINTTEMPLATE, "PRINT_TEMPLATE_TEST", true, 0},
        {"asked for without a name", PD_ENABLEPRINTTEMPLATE, nullptr, false, CDERR_NOTEMPLATE},
        {"asked for and missing", PD_ENABLEPRINTTEMPLATE, "NO_SUCH_TEMPLATE", false,
         CDERR_LOADRESFAILURE},
    };
    for (const Case& c : cases) {
        // In the first row the name is registered but the flag is not set, so the name is ignored
        // and that is no failure.
        SCOPED_TRACE(c.what);
        PRINTDLG request;
        request.Flags = c.flags;
        request.lpPrintTemplateName = c.name;
        PrintDialogAnswer answer;
        const DialogTemplate* found = PrintTemplateOf(request, &answer);
        EXPECT_EQ(found != nullptr, c.found);
        if (found != nullptr) {
            EXPECT_EQ(found->name, "PRINT_TEMPLATE_TEST");
        }
        // Finding nothing is a failure only when the template was asked for, so the kind is
        // checked against the error and not against found.
        EXPECT_EQ(answer.kind == PrintDialogAnswer::Failed, c.error != 0);
        if (c.error != 0) {
            EXPECT_EQ(answer.extendedError, c.error);
            EXPECT_EQ(answer.printer, nullptr);
        }
    }
}

}  // namespace
}  // namespace platform::testing
