/*
 * Checks the core's smaller services: system facts, starting programs and help, icons and cursors,
 * mnemonic text and the handle table. For the first two groups a test sets a field of the fake
 * backend or reads what the fake recorded, which shows that the core passes the call on. The rest
 * works on the core's own registries and functions. The mnemonic and handle table tests need no
 * windows or backend and therefore run without the fixture.
 */
#include "core_test_support.h"

namespace platform::testing {
namespace {

using CoreSystemTest = CoreTest;

TEST_F(CoreSystemTest, VersionDateTimeAndTheThreeDControlsComeFromTheBackend) {
    // The low byte is the major version and the high byte the minor one: 0x0A03 is 3 and 10, so
    // 3.10.
    EXPECT_EQ(GetVersion(), 0x0A03u);
    EXPECT_EQ(LOBYTE(static_cast<WORD>(GetVersion())), 3);
    // The new value must show at the next call, so the core may not keep the first answer.
    fake.version = 0x5F03;
    EXPECT_EQ(GetVersion(), 0x5F03u);
    EXPECT_EQ(GetDosDate().year, 1996);
    EXPECT_EQ(GetDosDate().month, 2);
    EXPECT_EQ(GetDosTime().hour, 10);
    EXPECT_EQ(Ctl3dGetVer(), 0x0204);
    fake.ctl3dVersion = 0x0203;
    EXPECT_EQ(Ctl3dGetVer(), 0x0203);
    EXPECT_TRUE(Ctl3dRegister(nullptr));
    fake.ctl3dRegisters = false;
    EXPECT_FALSE(Ctl3dRegister(nullptr));
    // These succeed even while the backend refuses to register, so a program that ignores the
    // refusal can carry on.
    EXPECT_TRUE(Ctl3dAutoSubclass(nullptr));
    EXPECT_TRUE(Ctl3dColorChange());
    EXPECT_TRUE(Ctl3dUnregister(nullptr));
}

TEST_F(CoreSystemTest, WinExecAndWinHelpGoToTheBackend) {
    // WinExec reports success with a value above 32, so 33 is the smallest one. The 0 for a null
    // command line below counts as an error.
    EXPECT_EQ(WinExec("notepad.exe REP900.TMP", SW_SHOW), 33u);
    ASSERT_EQ(fake.execs.size(), 1u);
    EXPECT_EQ(fake.execs[0].commandLine, "notepad.exe REP900.TMP");
    EXPECT_EQ(fake.execs[0].directory, "C:\\TALLIMO");
    EXPECT_EQ(WinExec(nullptr, SW_SHOW), 0u);
    EXPECT_TRUE(WinHelp(nullptr, "tallo.hlp", HELP_CONTEXT, 500));
    // Closing help is handed on like any other request, hence two recorded calls.
    WinHelp(nullptr, "tallo.hlp", HELP_QUIT, 0);
    ASSERT_EQ(fake.helps.size(), 2u);
    EXPECT_EQ(fake.helps[0].file, "tallo.hlp");
    EXPECT_EQ(fake.helps[0].command, HELP_CONTEXT);
    EXPECT_EQ(fake.helps[0].data, 500u);
    EXPECT_EQ(fake.helps[1].command, HELP_QUIT);
}

TEST_F(CoreSystemTest, MetricsAndColours) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 0);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0x00FFFFFFu);
    HBRUSH a = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    HBRUSH b = CreateSolidBrush(0);
    EXPECT_TRUE(a);
    EXPECT_NE(a, b);
}

// A few bytes are enough, as the registry is only asked to give back the pointer and the size.
const unsigned char kPng[] = {0x89, 'P', 'N', 'G'};

TEST_F(CoreSystemTest, IconsAreFoundByNameAndCursorsAreTheArrow) {
    RegisterIconResource("TALLO", kPng, sizeof kPng);
    // Names are matched without regard to case, and both spellings must give the same handle, not
    // a second icon.
    HICON icon = LoadIcon(nullptr, "tallo");
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIcon(nullptr, "TALLO"), icon);
    const IconResource* resource = FindIconResource(icon);
    ASSERT_NE(resource, nullptr);
    // The very same pointer comes back: the registry does not copy the bytes, so they must outlive
    // it, as this constant array does.
    EXPECT_EQ(resource->png, kPng);
    EXPECT_EQ(resource->size, sizeof kPng);
    EXPECT_FALSE(LoadIcon(nullptr, "NOSUCH"));
    EXPECT_TRUE(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_FALSE(LoadCursor(nullptr, "#32513"));
}

TEST_F(CoreSystemTest, AClassIconShowsOnItsWindows) {
    RegisterIconResource("TALLO", kPng, sizeof kPng);
    WNDCLASS wc;
    wc.lpfnWndProc = LoggingWndProc;
    wc.lpszClassName = "tallorep";
    // The icon is set on the class alone. The description of a window has to look it up there,
    // since CreateWindow is given none.
    wc.hIcon = LoadIcon(nullptr, "TALLO");
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    ASSERT_TRUE(RegisterClass(&wc));
    HWND hwnd = CreateWindow("tallorep", "Tallimo  -  Create Report", WS_CAPTION, CW_USEDEFAULT, 0,
                             0, 0, nullptr, 0, ProgramInstance(), nullptr);
    EXPECT_EQ(DescribeWindow(hwnd).icon, wc.hIcon);
}

// The underline is a zero-based position in the shown text, not in the source, and -1 means none.
// In "Print &Quality:" the Q is at 6, after the five letters and the space.
struct MnemonicCase {
    const char* text;
    const char* shown;
    int underline;
};

TEST(CoreMnemonicTest, AmpersandsFollowThePrefixRule) {
    // A doubled ampersand shows as one and marks nothing; a single one disappears and marks the
    // character after it. "&&&x" uses both rules: the pair gives "&" at 0, and the third marks x
    // at 1. A lone ampersand at the end disappears with nothing to mark.
    const MnemonicCase cases[] = {
        {"Statistics with Date && Category Captions", "Statistics with Date & Category Captions",
         -1},
        {"&Setup...", "Setup...", 0},
        {"Print &Quality:", "Print Quality:", 6},
        {"Print to &File", "Print to File", 9},
        {"no prefix", "no prefix", -1},
        {"trailing &", "trailing ", -1},
        {"&&&x", "&x", 1},
        {"", "", -1},
    };
    for (const MnemonicCase& c : cases) {
        SCOPED_TRACE(c.text);
        MnemonicText split = SplitMnemonic(c.text);
        EXPECT_EQ(split.text, c.shown);
        EXPECT_EQ(split.underline, c.underline);
        EXPECT_EQ(MnemonicDisplayText(c.text), c.shown);
    }
}

TEST_F(CoreSystemTest, ThePrefixRuleAppliesToButtonsAndToStaticsWithoutNoPrefix) {
    RegisterDialogTemplate(
        Template("D_TEXTS", {Control(1, ControlKind::RadioButton, "Date && &Category"),
                             Control(2, ControlKind::Static, "Date && &Category"),
                             Control(3, ControlKind::Static, "Date && &Category", SS_NOPREFIX),
                             Control(4, ControlKind::Edit, "Date && &Category")}));
    HWND dialog = CreateDialog(nullptr, "D_TEXTS", nullptr, LoggingDlgProc);
    // All four controls have the same source text, so kind and style alone decide. In "Date &
    // Category" the C is at 7, counted after the pair has shrunk to one character. An edit field
    // and a static with SS_NOPREFIX show the text untouched.
    const struct {
        int id;
        const char* shown;
        int underline;
    } cases[] = {{1, "Date & Category", 7},
                 {2, "Date & Category", 7},
                 {3, "Date && &Category", -1},
                 {4, "Date && &Category", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        MnemonicText shown = ShownText(DescribeWindow(GetDlgItem(dialog, c.id)));
        EXPECT_EQ(shown.text, c.shown);
        EXPECT_EQ(shown.underline, c.underline);
    }
}

TEST(CoreHandleTableTest, HandlesCarryKindGenerationAndIndex) {
    core::HandleTable<int> table(core::HandleKind::Global);
    WORD first = table.Add(std::make_unique<int>(1));
    EXPECT_EQ(first >> core::kKindShift, static_cast<WORD>(core::HandleKind::Global));
    ASSERT_NE(table.Find(first), nullptr);
    EXPECT_EQ(*table.Find(first), 1);
    // Flipping the lowest kind bit keeps the rest of the handle, so only the check of the kind can
    // turn it away.
    EXPECT_EQ(table.Find(first ^ (1 << core::kKindShift)), nullptr);  // another kind
    // Remove hands the value back once. After that the handle is dead, and a second Remove or a
    // Find gives null.
    EXPECT_NE(table.Remove(first), nullptr);
    EXPECT_EQ(table.Remove(first), nullptr);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(table.Find(0), nullptr);
}

TEST(CoreHandleTableTest, NoHandleIsEverTheBroadcastHandle) {
    core::HandleTable<int> table(core::HandleKind::Instance);
    // Go round every slot many times so every generation is used.
    for (int round = 0; round < 20; ++round) {
        std::vector<WORD> handles;
        // Every slot is filled before any is freed, so each round reuses all of them and moves
        // their generations on.
        for (int i = 0; i < core::kMaxSlots; ++i) {
            WORD handle = table.Add(std::make_unique<int>(i));
            ASSERT_NE(handle, 0);
            // A window handle equal to HWND_BROADCAST would address all top-level windows instead
            // of one, so the table must skip that value. Zero is kept for "no handle".
            ASSERT_NE(handle, HWND_BROADCAST.value);
            handles.push_back(handle);
        }
        // A full table answers with 0 instead of reusing a slot that is still taken.
        EXPECT_EQ(table.Add(std::make_unique<int>(0)), 0);  // full
        for (WORD handle : handles) {
            table.Remove(handle);
        }
    }
    EXPECT_NE(ProgramInstance(), HINSTANCE{});
}

}  // namespace
}  // namespace platform::testing
