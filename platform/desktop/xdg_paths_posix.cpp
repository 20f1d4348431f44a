/*
 * Works out the per-user directories from environment variables, falling back to paths under the
 * home, which itself falls back to the password database. An empty string means not known, and
 * each step answers it by trying the next source or passing it on. Only the runtime directory's
 * fallback under /tmp is created and checked here.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "desktop/xdg_paths.h"

namespace platform::desktop {
namespace {

// An empty value fails the test too, since its first character is the terminator.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

std::string UnderHome(const char* variable, const char* fallback) {
    std::string value = AbsoluteVariable(variable);
    if (!value.empty()) {
        return value;
    }
    std::string home = HomeDirectory();
    if (home.empty()) {
        return "";
    }
    // Both /home/ann and /home/ann/ give /home/ann/.config.
    return (home.back() == '/' ? home : home + "/") + fallback;
}

}  // namespace

std::string HomeDirectory() {
    std::string home = AbsoluteVariable("HOME");
    if (!home.empty()) {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "";
}

std::string ConfigHome() {
    return UnderHome("XDG_CONFIG_HOME", ".config");
}

std::string DataHome() {
    return UnderHome("XDG_DATA_HOME", ".local/share");
}

std::string CacheHome() {
    return UnderHome("XDG_CACHE_HOME", ".cache");
}

// lstat does not follow a link, so a link fails S_ISDIR. Mode 0700 passes; 0750 leaves 0050 under
// the mask and fails.
bool IsPrivateDirectory(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 0077) == 0;
}

bool EnsurePrivateDirectory(const std::string& path, bool create) {
    // A path that already exists is no failure yet; the check below decides whether it can be
    // used.
    if (create && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    return IsPrivateDirectory(path);
}

std::string PrivateRuntimeDirectory(bool create) {
    std::string runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
    if (!runtime.empty()) {
        return runtime;
    }
    const std::string fallback = "/tmp/tallimo-" + std::to_string(getuid());
    // Someone else's directory (or a link planted there) is not used.
    return EnsurePrivateDirectory(fallback, create) ? fallback : "";
}

}  // namespace platform::desktop
