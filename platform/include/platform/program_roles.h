// The roles every program takes on, on Windows, when its first argument names one: it then does
// the layer's job of that name instead of starting as itself (before its single-copy lock and any
// window of its own), and ends with it. So an installed copy of a program needs no helper program
// beside it: it starts its own file again.
#pragma once

namespace platform {

// "PROGRAM --tallimo-keep-clipboard": keeps what the program left on the clipboard after it
// ended (under Wine the clipboard loses it otherwise; see Win32Backend::HandClipboardOn).
inline constexpr char kKeepClipboardRole[] = "--tallimo-keep-clipboard";

// "PROGRAM --tallimo-help FILE": shows the help file FILE (a full path) in a help window of its
// own, as a program; it ends when the window closes. Windows has no viewer of its own for the
// product's help file (HTML for the help window), so its Start menu shortcut runs this.
inline constexpr char kHelpRole[] = "--tallimo-help";

}  // namespace platform
