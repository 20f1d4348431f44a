#include "native_icons.h"

#include <map>

namespace platform::win32 {

::HICON IconOf(HICON icon) {
    // By the registered bytes, not by the handle: a name registered again (the counting
    // program's charts, drawn anew each time their window opens) gets a native icon of its own.
    static std::map<const unsigned char*, ::HICON> made;
    const IconResource* resource = icon ? FindIconResource(icon) : nullptr;
    if (resource == nullptr || resource->png == nullptr) {
        return nullptr;
    }
    auto it = made.find(resource->png);
    if (it != made.end()) {
        return it->second;
    }
    // An icon resource may be a PNG image as it is.
    ::HICON native = ::CreateIconFromResourceEx(const_cast<::PBYTE>(resource->png),
                                                static_cast<::DWORD>(resource->size), TRUE,
                                                0x00030000, 0, 0, LR_DEFAULTCOLOR);
    made[resource->png] = native;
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
