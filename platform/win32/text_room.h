// The room a static control's text needs in its own font.
#pragma once

#include "native_api.h"

namespace platform::win32 {

// How much wider and taller the static `text` must grow to show all of its text, wrapped at its
// width as the static wraps it; 0 where it already has the room.
::SIZE TextGrowth(::HWND text);

}  // namespace platform::win32
