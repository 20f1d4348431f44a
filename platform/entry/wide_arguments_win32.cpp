// No header of the layer here: windows.h declares a WinMain of its own (see win32_api.h).
#include <cwchar>

#include "platform/win32_api.h"
#include "wide_arguments.h"

namespace platform::entry {
namespace {

std::string ProgramText(const wchar_t* wide) {
    const int length = static_cast<int>(wcslen(wide));
    const int size = WideCharToMultiByte(1252, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(1252, 0, wide, length, text.data(), size, nullptr, nullptr);
    return text;
}

}  // namespace

std::vector<std::string> WideArguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) {
        arguments.push_back(ProgramText(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

}  // namespace platform::entry
