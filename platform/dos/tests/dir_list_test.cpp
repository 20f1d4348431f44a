/*
 * Drives DlgDirList and the DlgDirSelect calls through a hidden modeless dialog that holds one
 * list box and one static control. The fixture adds a remote D: beside the C: of its base class.
 * List() passes a spec in a buffer that the call rewrites, and Items() and PathText() then read
 * back what the controls hold. A successful call also moves the current drive and directory, and
 * these carry over to the next call, so the steps inside a test depend on their order.
 */
#include <cstdio>
#include <cstring>

#include "dos_fixture.h"
#include "platform/quiet_backend.h"
#include "platform/win.h"

namespace platform::testing {
namespace {

// Enough of a backend for a modeless dialog that nobody looks at.
class DirListBackend : public QuietBackend {
  public:
    DosDate Today() override { return {1996, 2, 15, 4}; }
    UINT Exec(const std::string&, const std::string&) override { return 0; }
    POINT DialogBaseUnits(const std::string&, int) override { return {8, 16}; }
};

// TRUE for WM_INITDIALOG leaves the first focus to the dialog manager; FALSE marks every other
// message as not handled here.
BOOL QuietProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

constexpr int kDrives = 102;
constexpr int kPath = 205;

class DosDirList : public DosFixture {
  protected:
    void SetUp() override {
        // Has to come first: it sets root_, from which the directory behind D: is derived below.
        DosFixture::SetUp();
        ResetCoreState();
        SetBackend(&backend_);
        DialogTemplate dialog;
        dialog.name = "DIRLIST_TEST";
        dialog.style = WS_POPUP;
        ControlTemplate list;
        list.id = kDrives;
        list.kind = ControlKind::ListBox;
        list.hidden = true;
        ControlTemplate path;
        path.id = kPath;
        path.kind = ControlKind::Static;
        path.hidden = true;
        dialog.controls = {list, path};
        RegisterDialogTemplate(dialog);
        dialog_ = CreateDialog(ProgramInstance(), "DIRLIST_TEST", HWND{}, QuietProc);
        ASSERT_TRUE(dialog_);

        // D: lies beside the root of C:, not under it, so its files never show up in a listing of
        // C:. The mixed case of "Work" lets a test reach it as "work".
        std::filesystem::create_directories(root_.parent_path() / "d/Work");
        DriveSetting d;
        d.letter = 'D';
        d.type = DRIVE_REMOTE;
        d.root = (root_.parent_path() / "d").generic_string();
        ConfigureDrive(d);
    }
    void TearDown() override {
        DestroyWindow(dialog_);
        ResetCoreState();
        // backend_ is a member of the fixture, so the pointer to it must be withdrawn before the
        // fixture is destroyed. The dialog goes first, while the backend is still in place.
        SetBackend(nullptr);
        DosFixture::TearDown();
    }

    std::vector<std::string> Items() {
        std::vector<std::string> items;
        const LRESULT count = SendDlgItemMessage(dialog_, kDrives, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXT is given no buffer size, so entries in these tests must stay below 64
            // characters.
            char text[64] = {};
            SendDlgItemMessage(dialog_, kDrives, LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        return items;
    }
    std::string PathText() {
        char text[200] = {};
        GetDlgItemText(dialog_, kPath, text, sizeof text);
        return text;
    }
    int List(const char* spec) {
        // The spec goes into a writable member because DlgDirList leaves only the file pattern in
        // it, which tests then check in spec_.
        std::snprintf(spec_, sizeof spec_, "%s", spec);
        return DlgDirList(dialog_, spec_, kDrives, kPath, DDL_DRIVES | DDL_EXCLUSIVE);
    }

    DirListBackend backend_;
    HWND dialog_;
    char spec_[256] = {};
};

TEST_F(DosDirList, DrivesAndTheCurrentDirectory) {
    MakeDirectory("Tallimo");
    ASSERT_EQ(DosChangeDirectory("C:\\TALLIMO"), DOS_OK);
    ASSERT_TRUE(List("*"));
    // DDL_EXCLUSIVE keeps files out, so only drives appear, in letter order.
    EXPECT_EQ(Items(), (std::vector<std::string>{"[-c-]", "[-d-]", "[-z-]"}));
    EXPECT_EQ(PathText(), "C:\\TALLIMO");
    EXPECT_STREQ(spec_, "*");
}

TEST_F(DosDirList, ADriveOrDirectoryInTheSpecBecomesCurrent) {
    ASSERT_TRUE(List("d:"));
    // Drives count from 0 for A:, so 3 is D:.
    EXPECT_EQ(DosGetCurrentDrive(), 3);
    EXPECT_EQ(PathText(), "D:\\");
    EXPECT_STREQ(spec_, "");
    // Without a wildcard the last part is taken as a directory to enter, not as a pattern.
    ASSERT_TRUE(List("D:\\work"));
    EXPECT_EQ(PathText(), "D:\\WORK");
    ASSERT_TRUE(List("C:*.*"));
    EXPECT_EQ(PathText(), "C:\\");
    EXPECT_STREQ(spec_, "*.*");
    ASSERT_TRUE(List("D:\\WORK\\*.txt"));
    EXPECT_EQ(PathText(), "D:\\WORK");
    EXPECT_STREQ(spec_, "*.txt");
}

TEST_F(DosDirList, AnUnknownDriveChangesNothing) {
    ASSERT_TRUE(List("*"));
    // An unmapped letter and a missing directory on a mapped drive both fail, and the path text
    // from the first call stays.
    EXPECT_FALSE(List("Q:"));
    EXPECT_FALSE(List("C:\\NOWHERE\\*.*"));
    EXPECT_EQ(DosCurrentPath(), "C:\\");
    EXPECT_EQ(PathText(), "C:\\");
}

TEST_F(DosDirList, SelectGivesTheFormThatMakesItCurrent) {
    ASSERT_TRUE(List("*"));
    SendDlgItemMessage(dialog_, kDrives, LB_SETCURSEL, 1, 0);
    char selected[128];
    EXPECT_TRUE(DlgDirSelect(dialog_, selected, kDrives));
    EXPECT_STREQ(selected, "D:");
    // Room for one character and the terminator. The result is still TRUE, since it tells a drive
    // or directory from a file, not whether the text fitted.
    char tiny[2];
    EXPECT_TRUE(DlgDirSelectEx(dialog_, tiny, sizeof tiny, kDrives));
    EXPECT_STREQ(tiny, "D");  // cut, never past the buffer
    ASSERT_TRUE(List(selected));
    EXPECT_EQ(PathText(), "D:\\");
    EXPECT_EQ(SendDlgItemMessage(dialog_, kDrives, LB_GETCURSEL, 0, 0), LB_ERR);  // refilled
    // Index -1 clears the selection; with nothing selected the answer is FALSE and an empty text.
    SendDlgItemMessage(dialog_, kDrives, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_FALSE(DlgDirSelect(dialog_, selected, kDrives));
    EXPECT_STREQ(selected, "");
}

TEST_F(DosDirList, FilesAndDirectoriesWhenAsked) {
    Write("b.txt", "x");
    Write("a.ini", "x");
    MakeDirectory("Sub");
    std::strcpy(spec_, "*.*");
    // A static control id of 0 means that no path text is written. DDL_DIRECTORY adds directories
    // to the ordinary files.
    ASSERT_TRUE(DlgDirList(dialog_, spec_, kDrives, 0, DDL_DIRECTORY));
    EXPECT_EQ(Items(), (std::vector<std::string>{"a.ini", "b.txt", "[Sub]"}));
    SendDlgItemMessage(dialog_, kDrives, LB_SETCURSEL, 2, 0);
    char selected[128];
    EXPECT_TRUE(DlgDirSelect(dialog_, selected, kDrives));
    // The trailing backslash allows a pattern to be appended directly.
    EXPECT_STREQ(selected, "Sub\\");
    SendDlgItemMessage(dialog_, kDrives, LB_SETCURSEL, 0, 0);
    // FALSE here means "a file", not a failure: the name is copied all the same.
    EXPECT_FALSE(DlgDirSelect(dialog_, selected, kDrives));
    EXPECT_STREQ(selected, "a.ini");
}

}  // namespace
}  // namespace platform::testing
