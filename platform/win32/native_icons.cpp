#include "native_icons.h"

#include <map>
#include <string>
#include <unordered_map>

#include "dos/host_win32.h"

namespace platform::win32 {
namespace {

::BOOL CALLBACK KeepFirstName(::HMODULE, const wchar_t*, wchar_t* name, ::LONG_PTR found) {
    auto* first = reinterpret_cast<std::wstring*>(found);
    // A numbered resource is written "#N", as the resource functions take it.
    *first = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<::ULONG_PTR>(name))
                                  : std::wstring(name);
    return FALSE;
}

}  // namespace

::HICON ProgramIcon(int sizeMetric) {
    static std::unordered_map<int, ::HICON> made;
    auto it = made.find(sizeMetric);
    if (it != made.end()) {
        return it->second;
    }
    ::HMODULE module = ::GetModuleHandleW(nullptr);
    std::wstring first;
    ::EnumResourceNamesW(module, reinterpret_cast<const wchar_t*>(RT_GROUP_ICON), KeepFirstName,
                         reinterpret_cast<::LONG_PTR>(&first));
    const int size = ::GetSystemMetrics(sizeMetric);
    ::HICON icon =
        first.empty()
            ? nullptr
            : static_cast<::HICON>(::LoadImageW(module, first.c_str(), IMAGE_ICON, size, size, 0));
    made[sizeMetric] = icon;
    return icon;
}

::HICON IconOf(HICON icon) {
    // By the registered picture, not by the handle: a name registered again (the counting
    // program's charts, drawn anew each time their window opens) gets a native icon of its own.
    static std::map<const IconResource*, ::HICON> made;
    const IconResource* resource = icon ? FindIconResource(icon) : nullptr;
    if (resource == nullptr) {
        return nullptr;
    }
    auto it = made.find(resource);
    if (it != made.end()) {
        return it->second;
    }
    // The program's resources hold it as an icon file made of the same image; a program
    // without them (a test), or a picture drawn while it runs, has only the image.
    ::HICON native = static_cast<::HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                       dos::Wide(resource->name).c_str(),
                                                       IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    if (native == nullptr && resource->png != nullptr) {
        // An icon resource may be a PNG image as it is.
        native = ::CreateIconFromResourceEx(const_cast<::PBYTE>(resource->png),
                                            static_cast<::DWORD>(resource->size), TRUE, 0x00030000,
                                            0, 0, LR_DEFAULTCOLOR);
    }
    made[resource] = native;
    return native;
}

::HICON SystemIconOf(UINT boxType) {
    switch (boxType & MB_ICONMASK) {
        case MB_ICONSTOP:
            return ::LoadIconW(nullptr, reinterpret_cast<const wchar_t*>(IDI_HAND));
        case MB_ICONQUESTION:
            return ::LoadIconW(nullptr, reinterpret_cast<const wchar_t*>(IDI_QUESTION));
        case MB_ICONEXCLAMATION:
            return ::LoadIconW(nullptr, reinterpret_cast<const wchar_t*>(IDI_EXCLAMATION));
        case MB_ICONINFORMATION:
            return ::LoadIconW(nullptr, reinterpret_cast<const wchar_t*>(IDI_ASTERISK));
        default:
            return nullptr;
    }
}

}  // namespace platform::win32
