/*
 * Checks that a named call can be made to fail at a chosen count. The first tests ask ShouldFail
 * directly and follow its counting, which is kept per name and starts at the injection. The last
 * test walks a table of real platform calls, injects one fault for each and checks that the caller
 * sees the failure in the form that call uses, such as a null handle or an extended error code.
 */
#include "core_test_support.h"

namespace platform::testing {
namespace {

using CoreFaultsTest = CoreTest;

TEST_F(CoreFaultsTest, TheNthCallFailsAndTheOthersDoNot) {
    // Both faults are set before any call, so both count from zero: calls 2 and 4 fail, and the
    // first one firing does not shift the second.
    InjectFault("something", 2);
    InjectFault("something", 4);
    std::vector<bool> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(ShouldFail("something"));
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_FALSE(ShouldFail("other"));
}

TEST_F(CoreFaultsTest, NamesIgnoreCaseAndClearingStartsTheCountAgain) {
    InjectFault("GlobalAlloc", 1);
    EXPECT_TRUE(ShouldFail("globalalloc"));
    ClearFaults();
    InjectFault("globalalloc", 1);
    EXPECT_TRUE(ShouldFail("globalalloc"));
    // Counts start at 1, so a fault at 0 matches nothing and the next call goes through.
    InjectFault("globalalloc", 0);  // no such call
    EXPECT_FALSE(ShouldFail("globalalloc"));
}

TEST_F(CoreFaultsTest, CallsBeforeTheInjectionDoNotCount) {
    // If these two calls counted, the fault at 2 would already be behind and the fourth call could
    // not fail.
    EXPECT_FALSE(ShouldFail("textout"));
    EXPECT_FALSE(ShouldFail("textout"));
    InjectFault("textout", 2);
    EXPECT_FALSE(ShouldFail("textout"));
    EXPECT_TRUE(ShouldFail("textout"));
    EXPECT_FALSE(ShouldFail("textout"));
}

// Counting starts with the first injection of any name and stops once every injected call has
// failed; an injection counts from the calls of its own name so far either way.
TEST_F(CoreFaultsTest, AnInjectionCountsFromNowWhateverElseIsInjected) {
    InjectFault("startdoc", 3);
    EXPECT_FALSE(ShouldFail("textout"));
    EXPECT_FALSE(ShouldFail("textout"));
    // The pending startdoc fault keeps counting on, so textout already stands at 2 here; its fault
    // must land on call 3, the very next one.
    InjectFault("textout", 1);
    EXPECT_TRUE(ShouldFail("textout"));
    EXPECT_FALSE(ShouldFail("startdoc"));
    EXPECT_FALSE(ShouldFail("startdoc"));
    EXPECT_TRUE(ShouldFail("startdoc"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ShouldFail("startdoc"));  // nothing left to fail
    }
    InjectFault("startdoc", 2);
    EXPECT_FALSE(ShouldFail("startdoc"));
    EXPECT_TRUE(ShouldFail("startdoc"));
}

// Every fault name of core, with the call that must fail and how it shows.
struct FaultCase {
    const char* name;
    std::function<bool()> failed;  // makes the call; true when it failed as it should
};

class CoreFaultNamesTest : public CoreTest {};

TEST_F(CoreFaultNamesTest, EachNameMakesItsCallFail) {
    static BOOL (*const dlgProc)(HWND, UINT, WPARAM, LPARAM) = [](HWND, UINT, WPARAM,
                                                                  LPARAM) -> BOOL { return FALSE; };
    RegisterDialogTemplate(Template("FAULTS", {}));
    auto printer = [] {
        PRINTDLG request;
        request.Flags = PD_RETURNDC;
        return PrintDlg(&request);
    };
    const FaultCase cases[] = {
        {"globalalloc", [] { return !GlobalAlloc(GHND, 1); }},
        {"globallock", [] { return GlobalLock(GlobalAlloc(GHND, 1)) == nullptr; }},
        {"createwindow",
         [] {
             return !CreateWindow("button", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr);
         }},
        {"registerclass",
         [] {
             WNDCLASS wc;
             wc.lpfnWndProc = LoggingWndProc;
             wc.lpszClassName = "faulty";
             return RegisterClass(&wc) == 0;
         }},
        {"createdialog", [] { return !CreateDialog(nullptr, "FAULTS", nullptr, dlgProc); }},
        {"settimer", [] { return SetTimer(nullptr, 0, 10, nullptr) == 0; }},
        {"clipboard", [] { return !OpenClipboard(nullptr); }},
        {"setclipboarddata",
         [] {
             // Opened first so that the refusal is SetClipboardData's own and not that of a closed
             // clipboard.
             OpenClipboard(nullptr);
             bool failed = !SetClipboardData(CF_TEXT, GlobalAlloc(GHND, 1));
             CloseClipboard();
             return failed;
         }},
        {"savedialog",
         [] {
             char file[16] = "";
             OPENFILENAME request;
             request.lpstrFile = file;
             request.nMaxFile = sizeof file;
             // A false return could also be a cancelled dialog; the error code tells the two
             // apart.
             return !GetSaveFileName(&request) && CommDlgExtendedError() == CDERR_DIALOGFAILURE;
         }},
        {"printdialog",
         [printer] { return !printer() && CommDlgExtendedError() == CDERR_DIALOGFAILURE; }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Done before the injection, so that one case's state is not carried into the next.
        ResetCoreState();
        // The fault is bound to the name, so other calls a case makes on its way do not use it up.
        InjectFault(c.name, 1);
        EXPECT_TRUE(c.failed());
    }
}

}  // namespace
}  // namespace platform::testing
