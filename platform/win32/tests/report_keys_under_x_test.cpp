// The report program on the native windows under Wine, driven with real X key events (xdotool)
// on the X server Wine shows its windows on, as a person at the keyboard drives it: Tab order,
// the arrows in a radio group, dates typed over selected text, a message box answered by its
// button's letter, Enter. Each key is followed by waiting for the state it leads to (the focus,
// a check, a box), read from the program's windows, so no step counts on the machine's speed.
// The report the program placed on the clipboard is then still there after it ended, also for a
// copy of the program alone in its folder, as installed.
// The layer's headers go before the system's, whose macros take some of their names.
#include "desktop/help_page.h"
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on
// The system's help cursor has the name of the report window's Help button.
#undef IDC_HELP
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "resources/report_ids.h"
#include "run_process.h"
#include "run_scenario.h"
#include "store/report_request.h"
#include "temporary_folder.h"
#include "testing/statistics_files.h"
#include "unix_command.h"
#include "words.h"

namespace tallimo::testing {
namespace {

constexpr int kWaitSeconds = 60;  // for a state a key leads to: only a fault takes this long

// What the X server's keys (xdotool) need that is missing here, or nullptr.
const char* WhatXKeysNeed() {
    const char* display = std::getenv("DISPLAY");
    if (!UnderWine() || display == nullptr || *display == '\0') {
        return "needs Wine and an X display (DISPLAY): xdotool sends the X server's keys";
    }
    return UnixProgramThere("xdotool") ? nullptr : "needs xdotool";
}

// The product's help file, as the disk has it.
std::string TheProductsHelp() {
    std::ifstream file(TALLIMO_SOURCE_DIR "/product/tallo.hlp", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The program's visible top-level windows of our class with the report program's title: the
// report window, and a message box over it.
std::vector<::HWND> ReportWindows() {
    std::vector<::HWND> found;
    ::EnumWindows(
        [](::HWND window, ::LPARAM list) -> ::BOOL {
            wchar_t name[64] = {};
            wchar_t title[64] = {};
            ::GetClassNameW(window, name, 64);
            ::GetWindowTextW(window, title, 64);
            if (::IsWindowVisible(window) && std::wstring(name) == L"TallimoWindow" &&
                std::wstring(title) == L"Tallimo  -  Create Report") {
                reinterpret_cast<std::vector<::HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<::LPARAM>(&found));
    return found;
}

// The visible top-level windows of class `name`.
std::vector<::HWND> WindowsOfClass(const wchar_t* name) {
    struct Search {
        const wchar_t* name;
        std::vector<::HWND> found;
    } search{name, {}};
    ::EnumWindows(
        [](::HWND window, ::LPARAM data) -> ::BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t className[64] = {};
            ::GetClassNameW(window, className, 64);
            if (::IsWindowVisible(window) && _wcsicmp(className, s->name) == 0) {
                s->found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<::LPARAM>(&search));
    return search.found;
}

// Those of `now` that were not there `before` (windows that other tests' programs left open
// are not the test's).
std::vector<::HWND> Fresh(const std::vector<::HWND>& now, const std::vector<::HWND>& before) {
    std::vector<::HWND> fresh;
    for (::HWND window : now) {
        if (std::find(before.begin(), before.end(), window) == before.end()) {
            fresh.push_back(window);
        }
    }
    return fresh;
}

// Gives the X server's focus to `window` (there may be no window manager): by the X window Wine
// shows it in, else by the program's class.
void FocusInX(::HWND window, const std::string& fallbackClass) {
    const auto xWindow =
        reinterpret_cast<std::uintptr_t>(::GetPropW(window, L"__wine_x11_whole_window"));
    if (xWindow != 0) {
        RunUnixCommand("timeout 20 xdotool windowfocus --sync " + std::to_string(xWindow));
    } else {
        RunUnixCommand("timeout 20 xdotool search --sync --onlyvisible --classname " +
                       ShellWord(fallbackClass) + " windowfocus");
    }
}

// A person at the report window: keys through xdotool, and what they led to read back from the
// program's native windows. What went wrong is collected, as it runs beside the program.
class Person {
  public:
    void Drive(const std::function<void(Person&)>& steps) {
        if (!WaitFor([this] {
                std::vector<::HWND> windows = ReportWindows();
                window_ = windows.empty() ? nullptr : windows.front();
                return window_ != nullptr;
            })) {
            Fail("the report window did not come up");
            return;
        }
        // The X server's focus on the program's window (there may be no window manager).
        RunUnixCommand(
            "timeout 20 xdotool search --sync --onlyvisible --classname "
            "'tallorep.exe' windowfocus");
        if (!WaitFor([this] { return Focus() != 0; })) {
            Fail("no control of the report window has the focus");
            return;
        }
        steps(*this);
        if (!Failures().empty()) {
            ::PostMessageW(window_, WM_CLOSE, 0, 0);  // the test ends now, not at its time-out
        }
    }

    void Keys(const std::string& keys) { Xdotool("key --delay 30 " + keys); }
    void Type(const std::string& text) { Xdotool("type --delay 30 " + ShellWord(text)); }

    // The id of the control with the focus, 0 when none of the window's has it.
    int Focus() const {
        ::GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window_, nullptr), &gui) ||
            gui.hwndFocus == nullptr || !::IsChild(window_, gui.hwndFocus)) {
            return 0;
        }
        return ::GetDlgCtrlID(gui.hwndFocus);
    }
    bool Checked(int id) const {
        ::HWND control = Control(id);
        return control && ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    bool BoxShown() const { return Fresh(ReportWindows(), before_).size() >= 2; }
    void FocusTheReportWindow() { FocusInX(window_, "tallorep.exe"); }

    // Presses `key` and waits until the focus is on `id`.
    bool KeyTo(const std::string& key, int id) {
        Keys(key);
        if (!WaitFor([&] { return Focus() == id; })) {
            Fail(key + " led to control " + std::to_string(Focus()) + ", not " +
                 std::to_string(id));
            return false;
        }
        return true;
    }
    bool Until(const std::function<bool()>& condition, const std::string& what) {
        if (!WaitFor(condition)) {
            Fail(what);
            return false;
        }
        return true;
    }

    void Fail(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex_);
        failures_.push_back(what);
    }
    std::vector<std::string> Failures() {
        std::lock_guard<std::mutex> lock(mutex_);
        return failures_;
    }

  private:
    void Xdotool(const std::string& arguments) {
        std::optional<UnixResult> result = RunUnixCommand("xdotool " + arguments);
        if (!result || result->status != 0) {
            Fail("xdotool " + arguments + ": " + (result ? result->errors : "did not end"));
        }
    }
    ::HWND Control(int id) const {
        struct Search {
            int id;
            ::HWND found;
        } search{id, nullptr};
        ::EnumChildWindows(
            window_,
            [](::HWND child, ::LPARAM data) -> ::BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                if (::GetDlgCtrlID(child) == s->id) {
                    s->found = child;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<::LPARAM>(&search));
        return search.found;
    }

    const std::vector<::HWND> before_;
    ::HWND window_ = nullptr;
    std::mutex mutex_;
    std::vector<std::string> failures_;
};

std::string ClipboardAsAnotherProgramReadsIt(int* status) {
    TemporaryFolder folder("tallimo-clipboard-read");
    std::string failure;
    *status = RunProcess(TALLIMO_BIN_DIR "/clipboard-text.exe", {}, CurrentEnvironment(),
                         folder.path().string(), (folder.path() / "out").string(),
                         (folder.path() / "err").string(), kWaitSeconds, &failure);
    return *status == 0 ? folder.Read("out") : failure + folder.Read("err");
}

// The keeper's window (message-only), whichever program's file it runs in.
bool KeeperRunning() {
    return ::FindWindowExW(HWND_MESSAGE, nullptr, L"TallimoClipboardKeeper", nullptr) != nullptr;
}

// The file of the process that owns the clipboard ("" when none does).
std::wstring ClipboardOwnersFile() {
    ::DWORD id = 0;
    ::GetWindowThreadProcessId(::GetClipboardOwner(), &id);
    ::HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    ::PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    std::wstring file;
    for (bool more = ::Process32FirstW(snapshot, &entry); more && id != 0 && file.empty();
         more = ::Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == id) {
            file = entry.szExeFile;
        }
    }
    ::CloseHandle(snapshot);
    return file;
}

void EmptyTheClipboard() {
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

std::vector<std::pair<std::string, std::string>> ReportFiles() {
    std::vector<std::pair<std::string, std::string>> files = SeriesNineHundredOfMarch1994();
    files.emplace_back("tallo.ini", Words({0, 0, 900, 0, 0, 0, 0, 0}));  // series 900 in use
    // The last choices: One Month, totals first, a column per category, captioned, the period
    // total and the daily figures, no output chosen.
    files.emplace_back("report.ini", Words({1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    return files;
}

// The same choices made by a scenario, headless: the report the clipboard should hold.
std::string ExpectedReport() {
    ScenarioOptions options;
    options.files = ReportFiles();
    const ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tallorep.exe",
                                        "check 115 on\n"
                                        "type 128 \"03/01/94\"\n"
                                        "type 129 \"03/31/94\"\n"
                                        "check 108 on\n"
                                        "click 1\n"
                                        "click 270\n",
                                        options);
    const JsonValue* copied = run.First("clipboard");
    return copied ? copied->StringOf("data") : "no report headless: " + run.Summary();
}

TEST(Win32ReportKeysUnderX, APersonsKeysMakeTheReportAndItStaysOnTheClipboard) {
    if (const char* missing = WhatXKeysNeed()) {
        GTEST_SKIP() << missing;
    }
    const std::string expected = ExpectedReport();
    ASSERT_EQ(expected.rfind("Statistics for 03/01/94 - 03/31/94", 0), 0u) << expected;
    EmptyTheClipboard();
    // The program as the installer leaves it: a copy alone in a folder, no other program of ours
    // beside it.
    TemporaryFolder installed("tallimo-installed");
    const std::filesystem::path program = installed.path() / "TALLOREP.EXE";
    std::filesystem::copy_file(TALLIMO_BIN_DIR "/tallorep.exe", program);

    Person person;
    std::thread beside;
    ScenarioOptions options;
    options.files = ReportFiles();
    // No scenario: a person's run, on the native windows.
    options.environment = {{"TALLIMO_SCRIPT", ""}, {"TALLIMO_BACKEND", "win32"}};
    options.timeoutSeconds = 240;
    options.prepare = [&](const std::string&) {
        beside = std::thread([&person] {
            person.Drive([](Person& p) {
                // OK has the focus; Tab goes through Exit and Help to the period's checked
                // radio button, and Shift+Tab back.
                if (!p.Until([&] { return p.Focus() == IDC_OK; }, "OK has not the focus") ||
                    !p.KeyTo("Tab", IDC_EXIT) || !p.KeyTo("Tab", IDC_HELP) ||
                    !p.KeyTo("Tab", IDC_ONE_MONTH) || !p.KeyTo("shift+Tab", IDC_HELP) ||
                    !p.KeyTo("Tab", IDC_ONE_MONTH)) {
                    return;
                }
                // The arrows pick the period within its group: Other, two down.
                if (!p.KeyTo("Down", IDC_MULTIPLE_MONTHS) ||
                    !p.Until([&] { return p.Checked(IDC_MULTIPLE_MONTHS); },
                             "Down did not pick Multiple Months") ||
                    !p.KeyTo("Down", IDC_OTHER_PERIOD) || !p.KeyTo("Up", IDC_MULTIPLE_MONTHS) ||
                    !p.KeyTo("Right", IDC_OTHER_PERIOD) ||
                    !p.Until([&] { return p.Checked(IDC_OTHER_PERIOD); },
                             "the arrows did not pick Other")) {
                    return;
                }
                // Past the series and the two contents boxes to the typed dates, and on
                // through the groups below to Place in Clipboard, checked with Space.
                if (!p.KeyTo("Tab", IDC_SERIES_LIST) || !p.KeyTo("Tab", IDC_PERIOD_TOTAL) ||
                    !p.KeyTo("Tab", IDC_DAILY) || !p.KeyTo("Tab", IDC_FIRST_DAY)) {
                    return;
                }
                p.Type("03/01/94");
                if (!p.KeyTo("Tab", IDC_LAST_DAY)) {
                    return;
                }
                p.Type("03/31/96");  // two years after the data: the program asks
                for (int id : {IDC_TOTALS_FIRST, IDC_CATEGORY_COLUMN, IDC_TO_FILE, IDC_TO_PRINTER,
                               IDC_TO_NOTEPAD, IDC_TO_CLIPBOARD}) {
                    if (!p.KeyTo("Tab", id)) {
                        return;
                    }
                }
                p.Keys("space");
                if (!p.Until([&] { return p.Checked(IDC_TO_CLIPBOARD); },
                             "Space did not check Place in Clipboard")) {
                    return;
                }
                // Enter: OK for the missing months, then No (its letter) to the far-off dates.
                p.Keys("Return");
                if (!p.Until([&] { return p.BoxShown(); }, "no box for the missing months")) {
                    return;
                }
                p.Keys("Return");
                if (!p.Until([&] { return p.BoxShown(); }, "no box for the far-off dates")) {
                    return;
                }
                p.Keys("n");
                if (!p.Until([&] { return !p.BoxShown() && p.Focus() == IDC_TO_CLIPBOARD; },
                             "No did not bring the focus back where Enter was pressed")) {
                    return;
                }
                // Shift+Tab back to Last Day, which is then selected: the correction replaces it.
                for (int id : {IDC_TO_NOTEPAD, IDC_TO_PRINTER, IDC_TO_FILE, IDC_CATEGORY_COLUMN,
                               IDC_TOTALS_FIRST, IDC_LAST_DAY}) {
                    if (!p.KeyTo("shift+Tab", id)) {
                        return;
                    }
                }
                p.Type("03/31/94");
                p.Keys("Return");
                if (!p.Until([] { return ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; },
                             "no report on the clipboard")) {
                    return;
                }
                // Exit: Tab goes on through the format's checked button round to it.
                for (int id : {IDC_TOTALS_FIRST, IDC_CATEGORY_COLUMN, IDC_TO_FILE, IDC_TO_PRINTER,
                               IDC_TO_NOTEPAD, IDC_TO_CLIPBOARD, IDC_CAPTIONED, IDC_OK, IDC_EXIT}) {
                    if (!p.KeyTo("Tab", id)) {
                        return;
                    }
                }
                p.Keys("space");
            });
        });
    };
    const ScenarioRun run = RunScenario(program.string(), "", options);
    beside.join();
    for (const std::string& failure : person.Failures()) {
        ADD_FAILURE() << failure;
    }
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    // The choices made are saved: Other, the clipboard.
    const std::string saved = run.ReadWorkFile("report.ini");
    ASSERT_GE(saved.size(), 20u);
    EXPECT_EQ(saved[0], 3) << "period";
    EXPECT_EQ(saved[18], 1) << "to the clipboard";

    // The program has ended; another program reads its report from the clipboard.
    int status = -1;
    const std::string pasted = ClipboardAsAnotherProgramReadsIt(&status);
    ASSERT_EQ(status, 0) << pasted;
    EXPECT_EQ(pasted, expected);
    if (UnixProgramThere("xclip")) {
        // Wine shares it with the X server's programs, with Unix line ends.
        const std::optional<UnixResult> x =
            RunUnixCommand("timeout 10 xclip -o -selection clipboard");
        ASSERT_TRUE(x.has_value()) << "xclip did not end";
        std::string lines = expected;
        for (std::size_t at = lines.find("\r\n"); at != std::string::npos;
             at = lines.find("\r\n", at)) {
            lines.erase(at, 1);
        }
        EXPECT_EQ(x->output, lines) << x->errors;
    }
    // The program's own file keeps it, in the keeper's role, and lets go once another program
    // takes the clipboard.
    EXPECT_TRUE(KeeperRunning());
    EXPECT_EQ(_wcsicmp(ClipboardOwnersFile().c_str(), L"TALLOREP.EXE"), 0)
        << "the clipboard's owner runs " << std::filesystem::path(ClipboardOwnersFile());
    EmptyTheClipboard();
    EXPECT_TRUE(WaitFor([] { return !KeeperRunning(); })) << "the keeper stays";
}

// The help window of the native windows: Help opens the product's help file at the report
// window's place; Search (its letter) finds the next place; Contents goes to the top and Back
// returns; Escape closes it.
::HWND HelpWindowShown() {
    ::HWND help = ::FindWindowW(L"TallimoHelp", nullptr);
    return help != nullptr && ::IsWindowVisible(help) ? help : nullptr;
}

::HWND HelpText(::HWND help) {
    ::HWND found = nullptr;
    ::EnumChildWindows(
        help,
        [](::HWND child, ::LPARAM data) -> ::BOOL {
            wchar_t name[32] = {};
            ::GetClassNameW(child, name, 32);
            if (_wcsnicmp(name, L"RichEdit", 8) == 0) {
                *reinterpret_cast<::HWND*>(data) = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<::LPARAM>(&found));
    return found;
}

// A window's text (its first 4095 characters).
std::wstring TextOf(::HWND window) {
    wchar_t text[4096] = {};
    ::SendMessageW(window, WM_GETTEXT, 4096, reinterpret_cast<::LPARAM>(text));
    return text;
}

// The rich edit's selection, as one number: start and end in its two halves.
::DWORD Selection(::HWND text) {
    return static_cast<::DWORD>(::SendMessageW(text, EM_GETSEL, 0, 0));
}

TEST(Win32ReportKeysUnderX, TheHelpWindowOpensAtItsPlaceSearchesGoesBackAndCloses) {
    if (const char* missing = WhatXKeysNeed()) {
        GTEST_SKIP() << missing;
    }
    const std::string html = TheProductsHelp();
    ASSERT_FALSE(html.empty());
    const platform::desktop::HelpPage page = platform::desktop::ReadHelpPage(html);
    const std::size_t reportPlace = page.anchors.at("500");
    const std::size_t found = *platform::desktop::FindInHelp(page.text, "notepad", reportPlace);

    Person person;
    std::thread beside;
    ScenarioOptions options;
    options.files = ReportFiles();
    options.files.emplace_back("tallo.hlp", html);
    options.environment = {{"TALLIMO_SCRIPT", ""}, {"TALLIMO_BACKEND", "win32"}};
    options.timeoutSeconds = 240;
    options.prepare = [&](const std::string&) {
        beside = std::thread([&] {
            person.Drive([&](Person& p) {
                if (!p.Until([&] { return p.Focus() == IDC_OK; }, "OK has not the focus") ||
                    !p.KeyTo("Tab", IDC_EXIT) || !p.KeyTo("Tab", IDC_HELP)) {
                    return;
                }
                p.Keys("space");
                ::HWND help = nullptr;
                if (!p.Until([&] { return (help = HelpWindowShown()) != nullptr; },
                             "Help opened no help window")) {
                    return;
                }
                RunUnixCommand(
                    "timeout 20 xdotool search --sync --onlyvisible --name "
                    "'tallo.hlp - Help' windowfocus");
                ::HWND text = HelpText(help);
                auto at = [&](std::size_t start, std::size_t end) {
                    return Selection(text) == static_cast<::DWORD>(MAKELONG(start, end));
                };
                if (!p.Until([&] { return at(reportPlace, reportPlace); },
                             "the help window is not at \"Making a report\"")) {
                    return;
                }
                p.Keys("alt+s");
                p.Type("notepad");
                p.Keys("Return");
                if (!p.Until([&] { return at(found, found + 7); }, "Search found no Notepad")) {
                    return;
                }
                p.Keys("alt+c");
                if (!p.Until([&] { return at(0, 0); }, "Contents is not the top")) {
                    return;
                }
                p.Keys("alt+b");
                if (!p.Until([&] { return at(found, found); }, "Back did not return")) {
                    return;
                }
                p.Keys("Escape");
                if (!p.Until([] { return HelpWindowShown() == nullptr; },
                             "Escape left the help window open")) {
                    return;
                }
                // Back in the report window: Exit, before Help.
                if (p.KeyTo("shift+Tab", IDC_EXIT)) {
                    p.Keys("space");
                }
            });
        });
    };
    const ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tallorep.exe", "", options);
    beside.join();
    for (const std::string& failure : person.Failures()) {
        ADD_FAILURE() << failure;
    }
    EXPECT_EQ(run.exitStatus, 0) << run.Summary();
}

// A program started in the help role for `help`, on the native windows, by a person (no scenario).
ScenarioOptions HelpRoleOptions(const std::string& help) {
    ScenarioOptions options;
    options.arguments = {"--tallimo-help", help};
    options.environment = {{"TALLIMO_SCRIPT", ""}, {"TALLIMO_BACKEND", "win32"}};
    options.timeoutSeconds = 120;
    return options;
}

// The help as a program of its own, as the Start menu's help shortcut runs it: the counting
// program installed beside the help file, given --tallimo-help and the file's full path (with a
// blank in it), shows the help's contents in a top-level window and ends when the window closes:
// by Escape, or by the window's Close.
TEST(Win32ReportKeysUnderX, TheHelpRoleShowsTheContentsAsAProgramAndEndsWithItsWindow) {
    if (const char* missing = WhatXKeysNeed()) {
        GTEST_SKIP() << missing;
    }
    const std::string html = TheProductsHelp();
    const platform::desktop::HelpPage page = platform::desktop::ReadHelpPage(html);
    ASSERT_EQ(page.text.rfind("Tallimo Help", 0), 0u) << page.text.substr(0, 80);

    TemporaryFolder installed("tallimo-help-role");
    installed.Write("My Tallimo/TALLO.HLP", html);
    const std::filesystem::path directory = installed.path() / "My Tallimo";
    std::filesystem::copy_file(TALLIMO_BIN_DIR "/tally.exe", directory / "TALLO.EXE");
    const std::string help = (directory / "TALLO.HLP").make_preferred().string();

    const struct Case {
        const char* end;
        bool escape;  // else the window's Close, as its system menu gives it
    } cases[] = {{"Escape", true}, {"Close", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        std::mutex mutex;
        std::vector<std::string> failures;
        auto fail = [&](const std::string& what) {
            std::lock_guard<std::mutex> lock(mutex);
            failures.push_back(what);
        };
        std::thread beside;
        ScenarioOptions options = HelpRoleOptions(help);
        options.prepare = [&](const std::string&) {
            beside = std::thread([&] {
                ::HWND window = nullptr;
                if (!WaitFor([&] { return (window = HelpWindowShown()) != nullptr; })) {
                    fail("no help window came up");
                    return;
                }
                wchar_t title[64] = {};
                ::GetWindowTextW(window, title, 64);
                if (std::wstring(title) != L"TALLO.HLP - Help") {
                    fail("the title is " + std::filesystem::path(title).string());
                }
                if (::GetWindow(window, GW_OWNER) != nullptr) {
                    fail("the help window has an owner");
                }
                ::HWND text = HelpText(window);
                if (!WaitFor([&] { return Selection(text) == 0; })) {
                    fail("the help window is not at its contents");
                }
                if (TextOf(text).rfind(L"Tallimo Help", 0) != 0) {
                    fail("the help window does not show the help's text");
                }
                if (c.escape) {
                    FocusInX(window, "tallo.exe");
                    RunUnixCommand("xdotool key Escape");
                } else {
                    ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                }
                if (!WaitFor([] { return HelpWindowShown() == nullptr; })) {
                    fail(std::string(c.end) + " left the help window open");
                    ::PostMessageW(window, WM_CLOSE, 0, 0);  // the test ends now
                }
            });
        };
        const ScenarioRun run = RunScenario((directory / "TALLO.EXE").string(), "", options);
        beside.join();
        for (const std::string& failure : failures) {
            ADD_FAILURE() << failure;
        }
        // The program ended with its window.
        EXPECT_EQ(run.exitStatus, 0) << run.Summary();
    }
}

// A help file that is not there (a shortcut left from a removed installation): the role says so
// in a box, and the program ends with status 1 once it is answered (Enter).
TEST(Win32ReportKeysUnderX, TheHelpRoleSaysWhenTheHelpFileIsMissing) {
    if (const char* missing = WhatXKeysNeed()) {
        GTEST_SKIP() << missing;
    }
    TemporaryFolder installed("tallimo-help-role");
    const std::string help = (installed.path() / "TALLO.HLP").make_preferred().string();
    std::string text;
    std::thread beside;
    ScenarioOptions options = HelpRoleOptions(help);
    options.prepare = [&](const std::string&) {
        beside = std::thread([&] {
            ::HWND box = nullptr;
            if (!WaitFor([&] {
                    box = ::FindWindowW(L"#32770", L"TALLO.HLP - Help");
                    return box != nullptr && ::IsWindowVisible(box);
                })) {
                return;
            }
            wchar_t line[512] = {};
            ::EnumChildWindows(
                box,
                [](::HWND child, ::LPARAM data) -> ::BOOL {
                    wchar_t name[32] = {};
                    ::GetClassNameW(child, name, 32);
                    ::GetWindowTextW(child, reinterpret_cast<wchar_t*>(data), 511);
                    return _wcsicmp(name, L"Static") != 0 ||
                           reinterpret_cast<wchar_t*>(data)[0] == L'\0';
                },
                reinterpret_cast<::LPARAM>(line));
            text = std::filesystem::path(line).string();
            FocusInX(box, "tally.exe");
            RunUnixCommand("xdotool key Return");
        });
    };
    const ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tally.exe", "", options);
    beside.join();
    EXPECT_EQ(text, "Cannot open the help file " + help + ".");
    EXPECT_EQ(run.exitStatus, 1) << run.Summary();
}

// Display in Notepad: the report opens in Notepad, and the report window takes keys again while
// Notepad stays open; the program's copy of the report is gone once Notepad has read it.
TEST(Win32ReportKeysUnderX, DisplayInNotepadOpensTheReportThereAndTheWindowGoesOn) {
    if (const char* missing = WhatXKeysNeed()) {
        GTEST_SKIP() << missing;
    }
    Person person;
    std::thread beside;
    ScenarioOptions options;
    options.files = SeriesNineHundredOfMarch1994();
    options.files.emplace_back("tallo.ini", Words({0, 0, 900, 0, 0, 0, 0, 0}));
    // One Month, the period total and the daily figures, to Notepad only.
    options.files.emplace_back("report.ini", Words({1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0}));
    options.environment = {{"TALLIMO_SCRIPT", ""}, {"TALLIMO_BACKEND", "win32"}};
    options.timeoutSeconds = 240;
    std::wstring shown;
    const std::vector<::HWND> notepads = WindowsOfClass(L"Notepad");
    options.prepare = [&](const std::string&) {
        beside = std::thread([&] {
            person.Drive([&](Person& p) {
                if (!p.Until([&] { return p.Focus() == IDC_OK; }, "OK has not the focus")) {
                    return;
                }
                p.Keys("Return");
                ::HWND notepad = nullptr;
                if (!p.Until(
                        [&] {
                            std::vector<::HWND> fresh = Fresh(WindowsOfClass(L"Notepad"), notepads);
                            notepad = fresh.empty() ? nullptr : fresh.front();
                            return notepad != nullptr;
                        },
                        "no Notepad came up")) {
                    return;
                }
                ::HWND edit = ::FindWindowExW(notepad, nullptr, L"Edit", nullptr);
                p.Until([&] { return TextOf(edit).rfind(L"Statistics for 03/94", 0) == 0; },
                        "Notepad does not show the report");
                shown = TextOf(edit);
                // Back in the report window (as a click would put the person there) while
                // Notepad stays open: it takes keys.
                RunUnixCommand(
                    "timeout 20 xdotool search --sync --onlyvisible --classname "
                    "'tallorep.exe' windowfocus");
                if (p.KeyTo("Tab", IDC_EXIT)) {
                    p.Keys("space");
                }
                ::PostMessageW(notepad, WM_CLOSE, 0, 0);
            });
        });
    };
    const ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tallorep.exe", "", options);
    beside.join();
    for (const std::string& failure : person.Failures()) {
        ADD_FAILURE() << failure;
    }
    EXPECT_EQ(run.exitStatus, 0) << run.Summary();
    EXPECT_NE(shown.find(L"03/31/94"), std::wstring::npos) << "the whole month";
    EXPECT_FALSE(std::filesystem::exists(run.workDirectory + "/rep900.tmp"))
        << "the program's copy of the report stays";
}

}  // namespace
}  // namespace tallimo::testing
