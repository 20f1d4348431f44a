/*
 * Reads shortcuts and folders back, so that tests compare what is on disk with what they expect.
 * ReadShortcut copies a link's fields into a plain Shortcut and releases the COM objects before it
 * returns. ArgumentsOf then splits the argument text of such a Shortcut, while FilesIn works alone
 * and needs no COM.
 */
#include "read_shortcut_win32.h"

// clang-format off
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shellapi.h>
// clang-format on

namespace progman {

// What a .lnk file holds, as the system reads it; nullopt when it is no shortcut.
std::optional<Shortcut> ReadShortcut(const std::filesystem::path& file) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return std::nullopt;
    }
    IPersistFile* persist = nullptr;
    std::optional<Shortcut> read;
    // Load is tried only once the interface is there; if either fails, `read` stays empty and the
    // releases below still run.
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
        SUCCEEDED(persist->Load(file.wstring().c_str(), STGM_READ))) {
        wchar_t text[MAX_PATH * 2] = L"";
        Shortcut shortcut;
        link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        shortcut.target = text;
        // One buffer serves every getter. It is emptied before each next call so that a getter
        // that writes nothing yields "" and not the previous field.
        text[0] = L'\0';
        link->GetArguments(text, MAX_PATH * 2);
        shortcut.arguments = text;
        text[0] = L'\0';
        link->GetWorkingDirectory(text, MAX_PATH);
        shortcut.directory = text;
        text[0] = L'\0';
        link->GetDescription(text, MAX_PATH);
        shortcut.description = text;
        text[0] = L'\0';
        link->GetIconLocation(text, MAX_PATH, &shortcut.iconIndex);
        shortcut.iconFile = text;
        read = shortcut;
    }
    // It is still null when QueryInterface failed, while `link` is valid from here back to its
    // creation.
    if (persist != nullptr) {
        persist->Release();
    }
    link->Release();
    return read;
}

std::vector<std::wstring> ArgumentsOf(const Shortcut& shortcut) {
    std::vector<std::wstring> arguments;
    if (shortcut.arguments.empty()) {
        return arguments;
    }
    // After a program's name, as on the command line the shortcut makes.
    const std::wstring commandLine = L"program " + shortcut.arguments;
    int count = 0;
    wchar_t** split = CommandLineToArgvW(commandLine.c_str(), &count);
    // Index 0 is the placeholder program name: "/a b" becomes "program /a b", and the result is
    // "/a" and "b". A failed split gives null and so no arguments.
    for (int i = 1; split != nullptr && i < count; ++i) {
        arguments.push_back(split[i]);
    }
    // The array and its strings are one block, freed once; LocalFree accepts null.
    LocalFree(split);
    return arguments;
}

std::set<std::wstring> FilesIn(const std::filesystem::path& folder) {
    std::set<std::wstring> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Subfolders are listed too, by name alone, which lets a test see group folders as well as
        // files.
        names.insert(entry.path().filename().wstring());
    }
    return names;
}

}  // namespace progman
