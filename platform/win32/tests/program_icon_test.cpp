// Every program carries its icon as a resource, which Explorer, the Start menu's shortcuts and
// the programs' windows show: the icon "TALLO", made of the program's own image at each size
// Windows asks for.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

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

// The pixels of an icon the system made at `size`, top row first, as 32-bit BGRA words.
std::vector<std::uint32_t> PixelsOf(::HICON icon, int size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    ::ICONINFO info{};
    if (!::GetIconInfo(icon, &info)) {
        return {};
    }
    ::BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    ::HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, info.hbmColor, 0, static_cast<::UINT>(size), pixels.data(),
                                 &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return rows == size ? pixels : std::vector<std::uint32_t>{};
}

unsigned Channel(std::uint32_t pixel, int channel) {
    return (pixel >> (8 * channel)) & 0xFF;
}

TEST(Win32ProgramIcons, EachProgramsIconIsItsOwnImageAtEverySizeWindowsAsksFor) {
    const struct Case {
        const char* program;
        const char* image;  // below the source directory: the 32 x 32 art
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

        // The group: an image of 32 bits for each of 16, 32, 48 and 256 (written as 0) pixels.
        const std::string group =
            ResourceBytes(module, L"TALLO", reinterpret_cast<const wchar_t*>(RT_GROUP_ICON));
        const auto word = [&group](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(group[at]) |
                                         static_cast<unsigned char>(group[at + 1]) << 8);
        };
        ASSERT_EQ(group.size(), 6u + 4 * 14u);
        EXPECT_EQ(word(2), 1u);  // an icon, not a cursor
        ASSERT_EQ(word(4), 4u);
        std::map<unsigned, int> sizeOfId;
        for (std::size_t entry = 6; entry < group.size(); entry += 14) {
            const unsigned width = static_cast<unsigned char>(group[entry]);
            EXPECT_EQ(static_cast<unsigned char>(group[entry + 1]), width);
            EXPECT_EQ(word(entry + 6), 32u);  // bits per pixel
            sizeOfId[word(entry + 12)] = width == 0 ? 256 : static_cast<int>(width);
        }

        // At each size Windows asks for it finds the image of that size, and makes an icon of it.
        std::map<int, std::vector<std::uint32_t>> pixels;
        for (int size : {16, 32, 48, 256}) {
            SCOPED_TRACE(size);
            const int id = ::LookupIconIdFromDirectoryEx(
                reinterpret_cast<::PBYTE>(const_cast<char*>(group.data())), TRUE, size, size, 0);
            ASSERT_EQ(sizeOfId[static_cast<unsigned>(id)], size);
            const std::string icon = ResourceBytes(module, MAKEINTRESOURCEW(id),
                                                   reinterpret_cast<const wchar_t*>(RT_ICON));
            if (size == 32) {
                // The art itself.
                EXPECT_EQ(icon, ReadBytes(std::string(TALLIMO_SOURCE_DIR) + "/" + c.image));
            }
            ::HICON made = ::CreateIconFromResourceEx(
                reinterpret_cast<::PBYTE>(const_cast<char*>(icon.data())),
                static_cast<::DWORD>(icon.size()), TRUE, 0x00030000, size, size, 0);
            ASSERT_NE(made, nullptr);
            pixels[size] = PixelsOf(made, size);
            ::DestroyIcon(made);
            ASSERT_EQ(pixels[size].size(), static_cast<std::size_t>(size) * size);
        }
        ::FreeLibrary(module);

        // 48 and 256: each pixel is the art's pixel under its centre, so the art stays crisp.
        const std::vector<std::uint32_t>& art = pixels[32];
        for (int size : {48, 256}) {
            SCOPED_TRACE(size);
            const auto on = [size](int i) { return (2 * i + 1) * 32 / (2 * size); };
            int differing = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    differing += pixels[size][y * size + x] != art[on(y) * 32 + on(x)];
                }
            }
            EXPECT_EQ(differing, 0);
        }
        // 16: each pixel is the average of the art's 2 x 2 block: its alpha, and where the block
        // is opaque its colours, to the nearest step.
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                const std::uint32_t block[] = {art[2 * y * 32 + 2 * x], art[2 * y * 32 + 2 * x + 1],
                                               art[(2 * y + 1) * 32 + 2 * x],
                                               art[(2 * y + 1) * 32 + 2 * x + 1]};
                const std::uint32_t small = pixels[16][y * 16 + x];
                bool opaque = true;
                for (std::uint32_t pixel : block) {
                    opaque = opaque && Channel(pixel, 3) == 255;
                }
                for (int channel = opaque ? 0 : 3; channel < 4; ++channel) {
                    unsigned sum = 0;
                    for (std::uint32_t pixel : block) {
                        sum += Channel(pixel, channel);
                    }
                    EXPECT_LE(std::abs(static_cast<int>(4 * Channel(small, channel)) -
                                       static_cast<int>(sum)),
                              2)
                        << "channel " << channel;
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform::win32
