// A home of the fuzz run's own, so that no setting of the person running it (the drive map, the
// viewer, the menu places) changes what a target sees, and nothing of theirs is touched.
#pragma once

#include <filesystem>

namespace fuzz {

// Makes a private directory and points HOME and the XDG base directories into it, maps C: to it
// and reads the drive map again. Once per process; the directory is removed when
// the process ends. Returns the directory.
const std::filesystem::path& UsePrivateHome();

}  // namespace fuzz
