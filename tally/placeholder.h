// The texts of the counting program's stand-in, shared with its test.
#pragma once

namespace tally {

inline constexpr const char kPlaceholderCaption[] = "Tallimo";
inline constexpr const char kPlaceholderText[] =
    "The Tallimo counting program is not part of this release yet.\r\n\n"
    "This release holds Tallimo Report and the installer.  Tallimo Report works with the "
    "sample statistics series that the installer writes, and with the statistics files "
    "of an earlier Tallimo installation.\r\n\nSee README.TXT for details.";

}  // namespace tally
