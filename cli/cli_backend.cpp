#include "cli_backend.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/win.h"
#include "windows1252.h"

using namespace platform;

CommandLineBackend::CommandLineBackend(std::string program) : program_(std::move(program)) {}

DWORD CommandLineBackend::NowMs() {
    using namespace std::chrono;
    return static_cast<DWORD>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {

// The program runs on one thread, so the C runtime's shared result is safe to copy here
// (localtime_r has no Windows spelling).
std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    const std::tm* shared = std::localtime(&now);
    return shared != nullptr ? *shared : std::tm{};
}

}  // namespace

DosDate CommandLineBackend::Today() {
    const std::tm local = LocalNow();
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

DosTime CommandLineBackend::TimeOfDay() {
    const std::tm local = LocalNow();
    return {local.tm_hour, local.tm_min, local.tm_sec, 0};
}

void CommandLineBackend::MessageBoxOpened(HWND, const MessageBoxInfo& info) {
    // The boxes' line breaks are CR LF pairs and odd mixtures of them: one line break each.
    std::string text;
    for (std::size_t i = 0; i < info.text.size(); ++i) {
        const char c = info.text[i];
        if (c == '\r' || c == '\n') {
            const char pair = c == '\r' ? '\n' : '\r';
            if (i + 1 < info.text.size() && info.text[i + 1] == pair) {
                ++i;
            }
            text += ' ';
        } else {
            text += c;
        }
    }
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), Windows1252ToUtf8(text).c_str());
    ++boxesShown;
}
