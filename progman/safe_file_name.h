// A program group's or item's name as a file name on Windows: the Start menu folder and the
// shortcuts are named after what the installer's commands call them.
#pragma once

#include <string>

namespace progman {

// The longest name it gives, in characters: the Programs folder, a group and an item must stay
// within the 260 characters of a path.
constexpr std::size_t kMaxSafeNameLength = 64;

// `name` (Windows-1252) as one file name component: the characters Windows does not allow in
// names (control characters, < > : " / \ | ? *) become '_'; leading blanks and trailing blanks
// and periods go; a device name (CON, NUL.txt, COM1, ...) gets a '_' in front; an empty result
// is "_"; a long one is cut to kMaxSafeNameLength.
std::string SafeFileName(const std::string& name);

}  // namespace progman
