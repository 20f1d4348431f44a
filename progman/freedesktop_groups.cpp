#include "freedesktop_groups.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "desktop_files.h"

namespace progman {

namespace fs = std::filesystem;

namespace {

// Everything the shell writes carries this prefix, so it never touches other programs' files.
constexpr const char kIdPrefix[] = "tallimo-";

std::string GroupId(const std::string& group) {
    return kIdPrefix + DesktopIdPart(group);
}

// Written beside the file and renamed over it, so a reader never sees half a file.
bool WriteFileAtomically(const fs::path& path, const std::string& text) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, path, error);
    return !error;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The product's icon, which the package installs into the icon theme.
constexpr const char kProductIcon[] = "tallimo";
// Help files open in the product's own help window, a program beside this shell.
constexpr const char kHelpProgram[] = "tallimo-help";

// Whether a file is a script (a launcher that starts a program under another name).
bool IsScript(const std::string& linuxPath) {
    std::ifstream file(linuxPath, std::ios::binary);
    char start[2] = {};
    return file.read(start, 2) && start[0] == '#' && start[1] == '!';
}

// The window class of what an item starts, so the desktop ties the windows to the entry. The
// toolkit names a program's windows after the file it was started as: the installed copy itself
// ("TALLOREP.EXE"), else the program beside this shell; a launcher (the package's) starts the
// program of the item's name in lower case ("tallorep"). A help file opens in the help program;
// a document in some other program, unknown here.
std::string WindowClassOf(const std::string& dosPath, const std::vector<std::string>& exec) {
    const std::string extension = ExtensionOf(dosPath);
    if (IsProgramExtension(extension)) {
        if (IsScript(exec.front())) {
            const std::string file = Lower(LastDosComponent(dosPath));
            return file.substr(0, file.size() - extension.size());
        }
        return fs::path(exec.front()).filename().string();
    }
    return extension == ".hlp" ? kHelpProgram : "";
}

}  // namespace

ShellPlaces PlacesFromEnvironment(const fs::path& programDirectory) {
    ShellPlaces places;
    places.programDirectory = programDirectory;
    const char* home = std::getenv("HOME");
    const fs::path homePath = home != nullptr ? fs::path(home) : fs::current_path();
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Relative values are invalid by the base directory rules and are ignored.
    places.dataHome = data != nullptr && fs::path(data).is_absolute()
                          ? fs::path(data)
                          : homePath / ".local" / "share";
    places.configHome = config != nullptr && fs::path(config).is_absolute() ? fs::path(config)
                                                                            : homePath / ".config";
    return places;
}

FreedesktopGroups::FreedesktopGroups(ShellPlaces places, DosPathMapper mapper)
    : places_(std::move(places)), mapper_(std::move(mapper)) {}

fs::path FreedesktopGroups::MenuFile(const std::string& group) const {
    return places_.configHome / "menus" / "applications-merged" / (GroupId(group) + ".menu");
}

fs::path FreedesktopGroups::DirectoryFile(const std::string& group) const {
    return places_.dataHome / "desktop-directories" / (GroupId(group) + ".directory");
}

fs::path FreedesktopGroups::ItemFile(const std::string& group, const std::string& item) const {
    return places_.dataHome / "applications" /
           (GroupId(group) + "--" + DesktopIdPart(item) + ".desktop");
}

bool FreedesktopGroups::CreateGroup(const std::string& group) {
    return WriteFileAtomically(DirectoryFile(group), DirectoryEntryText(group)) && WriteMenu(group);
}

bool FreedesktopGroups::HasGroup(const std::string& group) const {
    return fs::exists(MenuFile(group));
}

bool FreedesktopGroups::AddItem(const std::string& group, const GroupItem& given) {
    // A desktop entry holds no control character and nothing that is no UTF-8.
    DesktopItem item;
    const auto exec = ExecFor(given, &item.workingDirectory);
    if (!exec || !FitsDesktopValue(item.workingDirectory)) {
        return false;
    }
    for (const std::string& argument : *exec) {
        if (!FitsDesktopValue(argument)) {
            return false;
        }
    }
    item.exec = *exec;
    item.icon = kProductIcon;
    item.startupWMClass = WindowClassOf(given.program, item.exec);
    item.name = given.name;
    const std::string category = "X-" + GroupId(group);
    // An item of the same name is replaced: installing twice gives no second icon.
    return WriteFileAtomically(ItemFile(group, item.name), DesktopEntryText(item, category)) &&
           WriteMenu(group);
}

bool FreedesktopGroups::DeleteGroup(const std::string& group) {
    std::error_code error;
    for (const std::string& file : ItemFileNames(group)) {
        fs::remove(places_.dataHome / "applications" / file, error);
    }
    fs::remove(DirectoryFile(group), error);
    fs::remove(MenuFile(group), error);
    return true;
}

bool FreedesktopGroups::WriteMenu(const std::string& group) {
    return WriteFileAtomically(
        MenuFile(group),
        MenuFileText(group, DirectoryFile(group).filename().string(), ItemFileNames(group)));
}

std::vector<std::string> FreedesktopGroups::ItemFileNames(const std::string& group) const {
    std::vector<std::string> names;
    const std::string prefix = GroupId(group) + "--";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(places_.dataHome / "applications", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".desktop") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

bool IsProgramFile(const std::string& linuxPath) {
    std::error_code error;
    const fs::file_status status = fs::status(linuxPath, error);
    return !error && fs::is_regular_file(status) &&
           (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
}

}  // namespace

// A program of the product (a DOS name ending in .EXE) runs as the installed file itself when it
// can be started, else as the program of that name beside this shell, in the directory of its
// item; a help file opens in the help program beside this shell; any other file is opened with
// the desktop's viewer.
std::optional<std::vector<std::string>> FreedesktopGroups::ExecFor(
    const GroupItem& item, std::string* workingDirectory) const {
    const std::optional<std::string> linuxPath = mapper_(item.program);
    if (!linuxPath) {
        return std::nullopt;
    }
    *workingDirectory = fs::path(*linuxPath).parent_path().string();
    const std::string file = Lower(LastDosComponent(item.program));
    const std::string extension = ExtensionOf(item.program);
    std::vector<std::string> exec;
    if (IsProgramExtension(extension)) {
        exec.push_back(IsProgramFile(*linuxPath) ? *linuxPath
                                                 : (places_.programDirectory /
                                                    file.substr(0, file.size() - extension.size()))
                                                       .string());
        exec.insert(exec.end(), item.arguments.begin(), item.arguments.end());
    } else if (extension == ".hlp") {
        exec = {(places_.programDirectory / kHelpProgram).string(), *linuxPath};
    } else {
        exec = {"xdg-open", *linuxPath};
    }
    return exec;
}

}  // namespace progman
