// Every program carries its version information, as Windows shows it in a file's properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/host_win32.h"
#include "native_api.h"

namespace platform::win32 {
namespace {

// A string of the program's version information, or "" when it has none.
std::wstring VersionString(const std::wstring& file, const std::wstring& name) {
    ::DWORD ignored = 0;
    const ::DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) {
        return L"";
    }
    std::vector<unsigned char> block(size);
    if (!::GetFileVersionInfoW(file.c_str(), 0, size, block.data())) {
        return L"";
    }
    void* value = nullptr;
    ::UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
    if (!::VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) {
        return L"";
    }
    return static_cast<const wchar_t*>(value);
}

TEST(Win32VersionInfo, EveryProgramNamesItselfAndTheProductVersion) {
    const std::string bin = TALLIMO_BIN_DIR;
    // (Not progman.exe: Wine reads any file of that name as its own program-group shell.)
    for (const char* name : {"tallorep", "install", "tally"}) {
        SCOPED_TRACE(name);
        const std::wstring program = dos::Wide(name);
        const std::wstring file = dos::Wide(bin) + L"/" + program + L".exe";
        EXPECT_EQ(VersionString(file, L"ProductName"), L"Tallimo");
        EXPECT_EQ(VersionString(file, L"ProductVersion"), dos::Wide(TALLIMO_VERSION));
        EXPECT_EQ(VersionString(file, L"OriginalFilename"), program + L".exe");
        EXPECT_EQ(VersionString(file, L"FileDescription"), L"Tallimo " + program);
    }
}

}  // namespace
}  // namespace platform::win32
