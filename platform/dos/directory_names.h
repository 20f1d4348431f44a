// The names of a directory's entries, as name lookups without regard to case and find first
// need them: read once, then kept up to date by the system's watch on the directory (every name
// made, removed or renamed there, by any process), so a run that looks up many names in the
// current directory reads it once, not once per name. Where the system cannot watch it (a
// network file system), it is read every time.
#pragma once

#include <string>
#include <vector>

namespace platform::dos {

// The entries of `directory` (a system path), without "." and ".."; empty when it cannot be
// read. The reference holds until the next call.
const std::vector<std::string>& DirectoryNames(const std::string& directory);

}  // namespace platform::dos
