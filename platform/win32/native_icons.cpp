#include "native_icons.h"

#include <unordered_map>

namespace platform::win32 {

::HICON IconOf(HICON icon) {
    static std::unordered_map<WORD, ::HICON> made;
    if (!icon) {
        return nullptr;
    }
    auto it = made.find(icon.value);
    if (it != made.end()) {
        return it->second;
    }
    const IconResource* resource = FindIconResource(icon);
    ::HICON native = nullptr;
    if (resource != nullptr && resource->png != nullptr) {
        // An icon resource may be a PNG image as it is.
        native = ::CreateIconFromResourceEx(const_cast<::PBYTE>(resource->png),
                                            static_cast<::DWORD>(resource->size), TRUE, 0x00030000,
                                            0, 0, LR_DEFAULTCOLOR);
    }
    made[icon.value] = native;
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
