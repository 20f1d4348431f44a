// Every program carries its icon as a resource, which Explorer, the Start menu's shortcuts and
// the programs' windows show: the icon "TALLO", made of the program's own image.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "dos/host_win32.h"
#include "native_api.h"

namespace platform::win32 {
namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ResourceBytes(::HMODULE module, const wchar_t* name, const wchar_t* type) {
    ::HRSRC found = ::FindResourceW(module, name, type);
    ::HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    return bytes ? std::string(static_cast<const char*>(bytes), ::SizeofResource(module, found))
                 : std::string();
}

::BOOL CALLBACK KeepFirst(::HMODULE, const wchar_t*, wchar_t* name, ::LONG_PTR first) {
    *reinterpret_cast<std::wstring*>(first) = IS_INTRESOURCE(name) ? L"#number" : name;
    return FALSE;
}

TEST(Win32ProgramIcons, EachProgramsFirstIconIsItsOwnImage) {
    const struct Case {
        const char* program;
        const char* image;  // below the source directory
    } cases[] = {
        {"tallorep", "report/resources/tallo_icon.png"},
        {"install", "install/tallo_icon.png"},
        {"tally", "tally/resources/tally_icon.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::wstring file =
            dos::Wide(std::string(TALLIMO_BIN_DIR) + "/" + c.program + ".exe");
        ::HMODULE module = ::LoadLibraryExW(
            file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr);
        std::wstring first;
        ::EnumResourceNamesW(module, reinterpret_cast<const wchar_t*>(RT_GROUP_ICON), KeepFirst,
                             reinterpret_cast<::LONG_PTR>(&first));
        EXPECT_EQ(first, L"TALLO");

        // The group: one 32 x 32 image of 32 bits, and that image is the PNG itself.
        const std::string group =
            ResourceBytes(module, L"TALLO", reinterpret_cast<const wchar_t*>(RT_GROUP_ICON));
        ASSERT_EQ(group.size(), 6u + 14u);
        const auto word = [&group](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(group[at]) |
                                         static_cast<unsigned char>(group[at + 1]) << 8);
        };
        EXPECT_EQ(word(2), 1u);  // an icon, not a cursor
        EXPECT_EQ(word(4), 1u);  // one image
        EXPECT_EQ(static_cast<unsigned char>(group[6]), 32u);
        EXPECT_EQ(static_cast<unsigned char>(group[7]), 32u);
        EXPECT_EQ(word(6 + 6), 32u);  // bits per pixel
        const std::string image = ReadBytes(std::string(TALLIMO_SOURCE_DIR) + "/" + c.image);
        ASSERT_FALSE(image.empty());
        const std::string icon = ResourceBytes(module, MAKEINTRESOURCEW(word(6 + 12)),
                                               reinterpret_cast<const wchar_t*>(RT_ICON));
        EXPECT_EQ(icon, image);

        // The system makes an icon of it at its own size.
        const int id = ::LookupIconIdFromDirectoryEx(
            reinterpret_cast<::PBYTE>(const_cast<char*>(group.data())), TRUE, 32, 32, 0);
        EXPECT_EQ(id, static_cast<int>(word(6 + 12)));
        ::HICON made = ::CreateIconFromResourceEx(
            reinterpret_cast<::PBYTE>(const_cast<char*>(icon.data())),
            static_cast<::DWORD>(icon.size()), TRUE, 0x00030000, 32, 32, 0);
        ASSERT_NE(made, nullptr);
        ::ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(made, &info));
        ::BITMAP bitmap{};
        ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, 32);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(made);
        ::FreeLibrary(module);
    }
}

}  // namespace
}  // namespace platform::win32
