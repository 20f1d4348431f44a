// The per-user directories on Windows: the Known Folders, which is what the XDG variables give
// on Linux. A variable (HOME, XDG_CONFIG_HOME, ...) that is set to an absolute path still wins,
// so that a scripted run and a test keep their own places as they do on Linux.
#include <cctype>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "desktop/xdg_paths.h"
#include "platform/win32_api.h"

namespace platform::desktop {
namespace {

// The layer's paths are in the programs' code page with '/' between components.
std::string LayerPath(const wchar_t* wide) {
    const int length = static_cast<int>(wcslen(wide));
    const int size = WideCharToMultiByte(1252, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string path(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(1252, 0, wide, length, path.data(), size, nullptr, nullptr);
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

std::wstring SystemPath(const std::string& path) {
    const int size =
        MultiByteToWideChar(1252, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(1252, 0, path.data(), static_cast<int>(path.size()), wide.data(), size);
    return wide;
}

bool IsAbsolute(const std::string& path) {
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
           path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || !IsAbsolute(value)) {
        return "";
    }
    std::string path = value;
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

std::string KnownFolder(const KNOWNFOLDERID& id) {
    wchar_t* folder = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &folder) == S_OK) {
        path = LayerPath(folder);
    }
    CoTaskMemFree(folder);
    return path;
}

std::string VariableOrFolder(const char* variable, const KNOWNFOLDERID& id) {
    std::string value = AbsoluteVariable(variable);
    return value.empty() ? KnownFolder(id) : value;
}

}  // namespace

std::string HomeDirectory() {
    return VariableOrFolder("HOME", FOLDERID_Profile);
}

// Settings roam with the user; data stays on the machine.
std::string ConfigHome() {
    return VariableOrFolder("XDG_CONFIG_HOME", FOLDERID_RoamingAppData);
}

std::string DataHome() {
    return VariableOrFolder("XDG_DATA_HOME", FOLDERID_LocalAppData);
}

std::string CacheHome() {
    return VariableOrFolder("XDG_CACHE_HOME", FOLDERID_LocalAppData);
}

// A user's own folders are closed to other users by the system's defaults; what is checked here
// is that the name is a real directory and no link planted in its place.
bool IsPrivateDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool EnsurePrivateDirectory(const std::string& path, bool create) {
    if (create && !CreateDirectoryW(SystemPath(path).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }
    return IsPrivateDirectory(path);
}

std::string PrivateRuntimeDirectory(bool create) {
    std::string runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
    if (!runtime.empty()) {
        return runtime;
    }
    const std::string local = KnownFolder(FOLDERID_LocalAppData);
    if (local.empty() || !EnsurePrivateDirectory(local + "/tallimo", create)) {
        return "";
    }
    const std::string directory = local + "/tallimo/runtime";
    return EnsurePrivateDirectory(directory, create) ? directory : "";
}

}  // namespace platform::desktop
