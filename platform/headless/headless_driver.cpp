/*
 * Drives a scenario session without a display. Time is a single millisecond counter, now_, which
 * PassTime alone moves; the date and time of day are computed from it, counted from noon. Input
 * lines become calls into core's input functions, and their yes or no becomes an empty string or a
 * fault text. Programs started for real go to the desktop, and from then on PassTime sleeps as
 * well as counts.
 */
#include "headless/headless_driver.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "desktop/desktop_exec.h"
#include "scenario/input_lines.h"

namespace platform::headless {
namespace {

using scenario::KeyName;
using scenario::LineKind;
using scenario::ScenarioLine;

// Virtual time starts at noon of the scenario's day.
constexpr std::int64_t kStartOfDayMs = 12LL * 60 * 60 * 1000;
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

DosDate RealToday() {
    std::time_t now = std::time(nullptr);
    // The backend runs on one thread, so the C runtime's shared result is safe to copy here
    // (localtime_r has no Windows spelling).
    const std::tm* shared = std::localtime(&now);
    const std::tm local = shared != nullptr ? *shared : std::tm{};
    // tm counts years from 1900 and months from 0, hence the offsets; its weekday already has
    // Sunday as 0.
    return DosDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

DosDate AddDays(const DosDate& date, int days) {
    using namespace std::chrono;
    // Adding in sys_days carries over month ends and leap years: 1994-02-28 plus 1 day is
    // 1994-03-01. The weekday is computed afresh from the result, so the dayOfWeek passed in has
    // no effect, even when days is 0.
    sys_days day =
        sys_days(year_month_day(year(date.year), month(static_cast<unsigned>(date.month)),
                                std::chrono::day(static_cast<unsigned>(date.day)))) +
        std::chrono::days(days);
    year_month_day ymd(day);
    return DosDate{static_cast<int>(ymd.year()),
                   static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day())),
                   static_cast<int>(weekday(day).c_encoding())};
}

WPARAM VirtualKey(const ScenarioLine& line) {
    switch (line.key) {
        case KeyName::Enter:
            return VK_RETURN;
        case KeyName::Escape:
            return VK_ESCAPE;
        case KeyName::Tab:
            return VK_TAB;
        case KeyName::Backspace:
            return VK_BACK;
        case KeyName::Character: {
            const char c = line.text.empty() ? '0' : line.text[0];
            // Digits and capital letters have virtual key codes equal to their character codes;
            // minus and equals do not, so they are mapped by hand.
            return c == '-' ? VK_OEM_MINUS : c == '=' ? VK_OEM_PLUS : static_cast<WPARAM>(c);
        }
    }
    return VK_RETURN;
}

}  // namespace

DosDate HeadlessDriver::Today(const std::optional<DosDate>& scenarioDate) {
    DosDate start = scenarioDate ? *scenarioDate : RealToday();
    // The sum is 64-bit, so it cannot wrap as a DWORD would. With now_ at 43200000 (12 hours) it
    // is exactly one day, and the date moves on by 1.
    return AddDays(start, static_cast<int>((kStartOfDayMs + now_) / kDayMs));
}

DosTime HeadlessDriver::TimeOfDay() {
    // With now_ at 3723450 the sum is 46923450, which splits into 13 hours, 2 minutes, 3 seconds
    // and 45 hundredths.
    std::int64_t ms = (kStartOfDayMs + now_) % kDayMs;
    return DosTime{static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                   static_cast<int>(ms / 1000 % 60), static_cast<int>(ms / 10 % 100)};
}

// Virtual time runs ahead of the clock, except with programs started for real: they live in
// real time, so a wait for one of them (a program-group shell starting up) must really pass.
void HeadlessDriver::PassTime(DWORD untilMs) {
    // Taken as signed, so that an untilMs behind now_ counts as no step and not as a huge one to
    // sleep through.
    const LONG step = static_cast<LONG>(untilMs - now_);
    if (realPrograms_ && step > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(step));
    }
    now_ = untilMs;
}

// A key line uses neither handle, Close acts on the active window, and the other input kinds act
// on the control. A kind that is no input gives "", the same as success.
std::string HeadlessDriver::RunInputLine(const ScenarioLine& line, HWND active, HWND control) {
    switch (line.kind) {
        case LineKind::Key:
            return input::Key(VirtualKey(line)) ? "" : scenario::NoFocusFault();
        case LineKind::Close:
            return input::Close(active) ? "" : scenario::CannotCloseFault(active);
        case LineKind::Click:
            return input::Click(control) ? "" : scenario::RefusedFault(line);
        case LineKind::Check:
            return input::SetCheck(control, line.on) ? "" : scenario::RefusedFault(line);
        case LineKind::Select:
            return input::SelectPrefix(control, line.text) ? "" : scenario::RefusedFault(line);
        case LineKind::Type:
            return input::Type(control, line.text) ? "" : scenario::RefusedFault(line);
        default:
            return "";
    }
}

bool HeadlessDriver::PressBoxButton(HWND box, int answer) {
    // A box's answer codes are the ids of its buttons, so the answer finds the button directly;
    // without such a button the result is false.
    HWND button = GetDlgItem(box, answer);
    return button && input::Click(button);
}

bool HeadlessDriver::PressButton(HWND button) {
    return input::Click(button);
}

void HeadlessDriver::AnswerSaveDialog(const OPENFILENAME&,
                                      const std::function<scenario::DialogPick()>& pick) {
    // There is no dialog to fill in, so the result is dropped and just the call to pick counts.
    pick();
}

std::optional<PrintDialogAnswer> HeadlessDriver::AnswerPrintDialog(
    const PRINTDLG&, const std::function<scenario::DialogPick()>& pick) {
    pick();
    return std::nullopt;
}

UINT HeadlessDriver::ExecReal(const std::string& commandLine, const std::string& dosDirectory) {
    return desktop::RunCommandLine(commandLine, dosDirectory);
}

POINT HeadlessDriver::DialogBaseUnits(const std::string&, int pointSize) {
    int size = pointSize > 0 ? pointSize : 8;
    // The font name plays no part. At 10 points the width is 7.5, rounded to 8, and the height
    // 16.25, rounded to 16.
    return POINT{std::max(1, static_cast<int>(std::lround(6.0 * size / 8))),
                 std::max(1, static_cast<int>(std::lround(13.0 * size / 8)))};
}

}  // namespace platform::headless
