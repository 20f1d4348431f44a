#include "start_menu_groups.h"

#include <algorithm>
#include <system_error>

#include "desktop/command_line.h"
#include "platform/program_roles.h"
#include "platform/text.h"
#include "safe_file_name.h"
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
// clang-format on

namespace progman {

namespace fs = std::filesystem;

namespace {

// The shell's texts are Windows-1252; every character of it has a place in UTF-16.
std::wstring Wide(const std::string& text) {
    std::wstring wide;
    for (char c : text) {
        wide += static_cast<wchar_t>(platform::Windows1252ToUnicode(static_cast<unsigned char>(c)));
    }
    return wide;
}

// A host path ("C:/TALLIMO/TALLO.EXE") in the system's spelling.
std::wstring SystemPath(const std::string& hostPath) {
    std::wstring wide = Wide(hostPath);
    for (wchar_t& c : wide) {
        c = c == L'/' ? L'\\' : c;
    }
    return wide;
}

template <typename Interface>
struct Released {
    Interface* p = nullptr;
    ~Released() {
        if (p != nullptr) {
            p->Release();
        }
    }
};

bool SaveShortcut(const fs::path& file, const std::wstring& target, const std::wstring& arguments,
                  const std::wstring& directory, const std::wstring& description,
                  const std::wstring& iconFile) {
    Released<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link.p)))) {
        return false;
    }
    if (FAILED(link.p->SetPath(target.c_str())) ||
        FAILED(link.p->SetArguments(arguments.c_str())) ||
        FAILED(link.p->SetWorkingDirectory(directory.c_str())) ||
        FAILED(link.p->SetDescription(description.c_str())) ||
        (!iconFile.empty() && FAILED(link.p->SetIconLocation(iconFile.c_str(), 0)))) {
        return false;
    }
    Released<IPersistFile> persist;
    if (FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist.p)))) {
        return false;
    }
    return SUCCEEDED(persist.p->Save(file.wstring().c_str(), TRUE));
}

}  // namespace

fs::path ProgramsFolder() {
    wchar_t* folder = nullptr;
    fs::path path;
    if (SHGetKnownFolderPath(FOLDERID_Programs, KF_FLAG_CREATE, nullptr, &folder) == S_OK) {
        path = folder;
    }
    CoTaskMemFree(folder);
    return path;
}

StartMenuGroups::StartMenuGroups(fs::path programsFolder, DosPathMapper mapper)
    : programsFolder_(std::move(programsFolder)), mapper_(std::move(mapper)) {
    // S_FALSE: the thread had COM already; it is still ours to balance.
    comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

StartMenuGroups::~StartMenuGroups() {
    if (comStarted_) {
        CoUninitialize();
    }
}

fs::path StartMenuGroups::GroupFolder(const std::string& group) const {
    return programsFolder_ / Wide(SafeFileName(group));
}

fs::path StartMenuGroups::ShortcutFile(const std::string& group, const std::string& item) const {
    return GroupFolder(group) / (Wide(SafeFileName(item)) + L".lnk");
}

// A group that exists is kept as it is, with whatever the user put there.
bool StartMenuGroups::CreateGroup(const std::string& group) {
    if (programsFolder_.empty()) {
        return false;
    }
    std::error_code error;
    fs::create_directories(GroupFolder(group), error);
    return fs::is_directory(GroupFolder(group), error);
}

bool StartMenuGroups::HasGroup(const std::string& group) const {
    std::error_code error;
    return !programsFolder_.empty() && fs::is_directory(GroupFolder(group), error);
}

// The shortcut runs (or opens) the file in its own directory. A program shows its own icon;
// any other file the icon the system gives its type. A help file is ours, which no viewer of
// the system reads: it opens in the help window of the program of its name beside it
// (TALLO.HLP in TALLO.EXE), when there is one.
bool StartMenuGroups::AddItem(const std::string& group, const GroupItem& item) {
    const std::optional<std::string> hostPath = mapper_(item.program);
    if (!hostPath || !HasGroup(group)) {
        return false;
    }
    std::wstring target = SystemPath(*hostPath);
    const std::wstring directory = fs::path(target).parent_path().wstring();
    // The commands' text cannot hold a double quote, so no argument holds a blank.
    std::wstring arguments;
    for (const std::string& argument : item.arguments) {
        arguments += (arguments.empty() ? L"" : L" ") + Wide(argument);
    }
    bool program = IsProgramExtension(ExtensionOf(item.program));
    if (ExtensionOf(item.program) == ".hlp") {
        const bool upper = fs::path(target).extension() == L".HLP";
        const std::wstring viewer =
            fs::path(target).replace_extension(upper ? L".EXE" : L".exe").wstring();
        std::error_code error;
        if (fs::is_regular_file(viewer, error)) {
            std::string helpFile = *hostPath;
            std::replace(helpFile.begin(), helpFile.end(), '/', '\\');
            arguments =
                Wide(platform::desktop::WindowsCommandLine({platform::kHelpRole, helpFile}));
            target = viewer;
            program = true;
        }
    }
    // Saved over the old one: installing twice gives no second shortcut.
    return SaveShortcut(ShortcutFile(group, item.name), target, arguments, directory,
                        Wide(item.name), program ? target : L"");
}

// The group's shortcuts and then its folder, unless the user keeps something else there.
bool StartMenuGroups::DeleteGroup(const std::string& group) {
    std::error_code error;
    const fs::path folder = GroupFolder(group);
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == L".lnk") {
            fs::remove(entry.path(), error);
        }
    }
    fs::remove(folder, error);  // only when it is empty now
    return true;
}

}  // namespace progman
