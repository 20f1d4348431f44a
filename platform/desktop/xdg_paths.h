// The per-user directories of the XDG base directory rules, for every room of the layer. A
// variable that is unset, empty or not an absolute path counts as unset.
#pragma once

#include <string>

namespace platform::desktop {

// $HOME, else the user's home from the password database; "" when neither is known.
std::string HomeDirectory();
// $XDG_CONFIG_HOME, else HOME/.config; "" without a home.
std::string ConfigHome();
// $XDG_DATA_HOME, else HOME/.local/share; "" without a home.
std::string DataHome();
// $XDG_CACHE_HOME, else HOME/.cache; "" without a home.
std::string CacheHome();

// A directory that is ours alone: owned by us, not a symbolic link, not open to others.
bool IsPrivateDirectory(const std::string& path);
// Makes `path` (when `create` is set) unless it exists; either way it must then be private.
bool EnsurePrivateDirectory(const std::string& path, bool create);
// $XDG_RUNTIME_DIR, else /tmp/tallimo-UID private to the user (made when `create` is set); ""
// when neither can be used. The single-copy locks and the DDE servers' sockets live there.
std::string PrivateRuntimeDirectory(bool create = true);

}  // namespace platform::desktop
