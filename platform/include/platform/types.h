// Basic types, handles and helpers of the platform layer, in the shape the programs expect.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using UINT = unsigned int;
using WPARAM = std::uint16_t;  // a 16-bit word, as the programs pack it
using LPARAM = std::intptr_t;  // wide enough for a pointer; LOWORD/HIWORD use its low 32 bits
using LRESULT = std::intptr_t;
using ATOM = std::uint16_t;
using LPSTR = char*;
using LPCSTR = const char*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// A handle is a 16-bit value: kind, generation and slot index packed together, so that a
// destroyed object's handle never reaches a live object after its slot is reused, and a handle
// of one kind passed where another is expected is refused. The value 0 is "no handle".
template <typename Tag>
struct Handle {
    WORD value = 0;
    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    constexpr explicit Handle(WORD v) : value(v) {}
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle, Handle) = default;
};

struct WindowTag {};
struct GlobalTag {};
struct InstanceTag {};
struct DcTag {};
struct IconTag {};
struct CursorTag {};
struct BrushTag {};

using HWND = Handle<WindowTag>;
using HGLOBAL = Handle<GlobalTag>;
using HINSTANCE = Handle<InstanceTag>;
using HDC = Handle<DcTag>;
using HICON = Handle<IconTag>;
using HCURSOR = Handle<CursorTag>;
using HBRUSH = Handle<BrushTag>;
using HMENU = WORD;  // a child window's control id travels in the menu argument

constexpr WORD LOWORD(LPARAM l) {
    return static_cast<WORD>(static_cast<DWORD>(l) & 0xFFFF);
}
constexpr WORD HIWORD(LPARAM l) {
    return static_cast<WORD>((static_cast<DWORD>(l) >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD w) {
    return static_cast<BYTE>(w & 0xFF);
}
constexpr BYTE HIBYTE(WORD w) {
    return static_cast<BYTE>(w >> 8);
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
    return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr LONG MAKELONG(WORD lo, WORD hi) {
    return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}

struct RECT {
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct POINT {
    int x = 0, y = 0;
};

}  // namespace platform
