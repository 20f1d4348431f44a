// The roles every program takes on, on Windows, when its first argument names one: it then does
// the layer's job of that name instead of starting as itself (before its single-copy lock and any
// window of its own), and ends with it. So an installed copy of a program needs no helper program
// beside it: it starts its own file again.
#pragma once

namespace platform {

// "PROGRAM --tallimo-keep-clipboard": keeps what the program left on the clipboard after it
// ended (under Wine the clipboard loses it otherwise; see Win32Backend::HandClipboardOn).
inline constexpr char kKeepClipboardRole[] = "--tallimo-keep-clipboard";

}  // namespace platform
