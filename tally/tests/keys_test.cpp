// Counting from the keyboard: the whole program in this process, on a backend whose person
// presses keys, with its files on a scratch drive.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "count_keys.h"
#include "platform/quiet_backend.h"
#include "platform/win.h"
#include "store_fixture.h"

using namespace platform;

namespace {

TEST(TallyKeys, EachButtonHasItsKey) {
    struct Case {
        WPARAM key;
        int category;
    };
    const Case cases[] = {
        {'1', 0},
        {'9', 8},
        {'0', 9},
        {VK_OEM_MINUS, 10},
        {VK_OEM_PLUS, 11},
        {VK_NUMPAD0 + 1, 0},
        {VK_NUMPAD0 + 9, 8},
        {VK_NUMPAD0, 9},
        {VK_SUBTRACT, 10},
        {VK_ADD, 11},
        {'A', -1},
        {VK_RETURN, -1},
        {VK_SPACE, -1},
        {VK_BACK, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CategoryOfKey(c.key), c.category) << c.key;
    }
    const char* const names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};
    for (int category = 0; category < 12; ++category) {
        EXPECT_STREQ(CategoryKeyName(category), names[category]);
        if (category < 10) {
            EXPECT_EQ(CategoryOfKey(static_cast<WPARAM>(names[category][0])), category);
        }
    }
}

// A person at the keyboard: each time the program waits, the next of `actions` happens; an open
// message box is answered with its first button; when the actions run out the main window is
// closed from its system menu.
class KeyboardBackend : public QuietBackend {
  public:
    std::deque<std::function<void()>> actions;
    std::vector<MessageBoxInfo> boxes;

    DWORD now = 0;  // moved on by the actions that let time pass

    DWORD NowMs() override { return now; }
    DosDate Today() override { return {1994, 4, 2, 6}; }
    DosTime TimeOfDay() override { return {12, 0, 0, 0}; }
    bool WaitForInput(std::optional<DWORD> deadline) override {
        if (deadline && *deadline <= now) {
            return false;  // a peek: nothing is pending
        }
        if (ClickFirstButtonOfOpenBox()) {
            return true;
        }
        if (!actions.empty()) {
            auto action = std::move(actions.front());
            actions.pop_front();
            action();
            return true;
        }
        for (HWND window : TopLevelWindows()) {
            if (DescribeWindow(window).className == "tallo" && closes_++ < 3) {
                return input::Close(window);
            }
        }
        return false;
    }
    void MessageBoxOpened(HWND, const MessageBoxInfo& info) override { boxes.push_back(info); }

  private:
    int closes_ = 0;
};

class TallyKeyboard : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ResetCoreState();
        SetBackend(&backend_);
    }
    void TearDown() override {
        SetBackend(nullptr);
        StoreFixture::TearDown();
    }

    // A series of `categories` categories in use.
    void SeriesInUse(int categories) {
        std::string definition = "Keys\n";
        definition += static_cast<char>(categories);
        definition += '\0';
        for (int i = 0; i < 12; ++i) {
            definition += (i < categories ? "C" + std::to_string(i) : "") + "\n";
        }
        Write("ser003.ini", definition);
        Write("tallo.ini", Words({0, 0, 3, 0, 0, 0, 0, 0}));
    }

    void Press(WPARAM key) {
        backend_.actions.push_back([key] { ASSERT_TRUE(input::Key(key)); });
    }
    // A key held down: its first press and the repeats the keyboard sends after it.
    void Hold(WPARAM key, int repeats) {
        backend_.actions.push_back([key, repeats] {
            HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
            PostMessage(target, WM_KEYDOWN, key, 1);
            for (int i = 0; i < repeats; ++i) {
                PostMessage(target, WM_KEYDOWN, key, 0x40000001);
            }
            PostMessage(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
        });
    }
    void Click(int id) {
        backend_.actions.push_back([id] {
            for (HWND window : TopLevelWindows()) {
                for (HWND child : ChildWindows(window)) {
                    if (HWND control = GetDlgItem(child, id)) {
                        ASSERT_TRUE(input::Click(control));
                        return;
                    }
                }
            }
            FAIL() << "no control " << id;
        });
    }

    int Run() { return WinMain(ProgramInstance(), HINSTANCE{}, "", SW_SHOWNORMAL); }

    // Another copy (a second window, tallimo count) puts series 3's month on the disk with
    // today's (April 2) counts `counts`.
    void AnotherCopyCounts(std::vector<std::int32_t> counts) {
        backend_.actions.push_back([this, counts] {
            std::string bytes(1488, '\0');
            for (std::size_t category = 0; category < counts.size(); ++category) {
                auto value = static_cast<std::uint32_t>(counts[category]);
                for (int i = 0; i < 4; ++i) {
                    bytes[48 + 4 * category + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
                }
            }
            Write("s0039404.dat", bytes);
        });
    }
    void LetTimePass(DWORD ms) {
        backend_.actions.push_back([this, ms] { backend_.now += ms; });
    }
    // The counts the window shows, of its first `categories` categories.
    void ExpectShown(std::vector<std::string> shown) {
        backend_.actions.push_back([shown] {
            for (HWND window : TopLevelWindows()) {
                for (HWND child : ChildWindows(window)) {
                    if (!GetDlgItem(child, 121)) {
                        continue;
                    }
                    for (std::size_t category = 0; category < shown.size(); ++category) {
                        char text[16] = {};
                        GetDlgItemText(child, 121 + static_cast<int>(category), text, sizeof text);
                        EXPECT_EQ(std::string(text), shown[category]) << category;
                    }
                    return;
                }
            }
            FAIL() << "no counting window";
        });
    }

    // Today's (April 2) count of each category in series 3's month file.
    std::vector<std::int32_t> Counts() const {
        const std::string bytes = Read("s0039404.dat");
        std::vector<std::int32_t> counts;
        for (int category = 0; category < 12 && bytes.size() == 1488; ++category) {
            const auto* b =
                reinterpret_cast<const unsigned char*>(bytes.data() + 48 + 4 * category);
            counts.push_back(static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                                       (static_cast<std::uint32_t>(b[3]) << 24)));
        }
        return counts;
    }

    KeyboardBackend backend_;
};

TEST_F(TallyKeyboard, EveryButtonCountsByItsKey) {
    SeriesInUse(12);
    for (WPARAM key : {WPARAM{'1'}, WPARAM{'1'}, WPARAM{'2'}, WPARAM{'9'}, WPARAM{'0'},
                       VK_OEM_MINUS, VK_OEM_PLUS, WPARAM{VK_NUMPAD0 + 3}, VK_SUBTRACT, VK_ADD}) {
        Press(key);
    }
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(backend_.boxes.empty());
    EXPECT_EQ(Counts(), (std::vector<std::int32_t>{2, 1, 1, 0, 0, 0, 0, 0, 1, 1, 2, 2}));
}

TEST_F(TallyKeyboard, AKeyHeldDownCountsOnce) {
    SeriesInUse(3);
    Hold('2', 5);
    Press('2');
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Counts(), (std::vector<std::int32_t>{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Another copy counting into the same month (tallimo count from a sensor, a second window) shows
// with the next press of any button, and within a tick of the window's timer without one.
TEST_F(TallyKeyboard, TheCountsShownFollowAnotherCopysCounts) {
    SeriesInUse(3);
    Press('1');
    AnotherCopyCounts({1, 5, 2});
    Press('1');
    ExpectShown({"2", "5", "2"});
    AnotherCopyCounts({2, 5, 9});
    LetTimePass(15000);
    ExpectShown({"2", "5", "9"});
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(backend_.boxes.empty());
    EXPECT_EQ(Counts(), (std::vector<std::int32_t>{2, 5, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TallyKeyboard, KeysOfButtonsTheSeriesHasNotCountNothing) {
    SeriesInUse(3);
    for (WPARAM key : {WPARAM{'4'}, WPARAM{'0'}, VK_OEM_PLUS, WPARAM{'A'}}) {
        Press(key);
    }
    Press('3');
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Counts(), (std::vector<std::int32_t>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TallyKeyboard, BackspaceUndoesTheLastPress) {
    SeriesInUse(3);
    Press('1');
    Press('3');
    Press(VK_BACK);
    Press(VK_BACK);  // one undo only
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Counts(), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// While the series dialog is open its own keys are its own: digits typed there count nothing.
TEST_F(TallyKeyboard, TheSeriesDialogKeepsItsKeys) {
    SeriesInUse(3);
    Click(151);
    Press('1');
    Press(VK_ESCAPE);
    Press('2');
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Counts(), (std::vector<std::int32_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
