// How much room a message box's text needs in the font it is shown in.
#pragma once

#include <string>

#include "native_api.h"

namespace platform::win32 {

// The size `text` takes in the font selected into `dc` when its lines are broken between words
// to fit `width` pixels, as the box's static control shows it. The width grows beyond `width`
// only for a word that cannot be broken.
::SIZE MessageTextExtent(::HDC dc, const std::wstring& text, int width);

}  // namespace platform::win32
