#include "program_groups.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "desktop_files.h"
#include "platform/text.h"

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

// "C:\TALLIMO\TALLO.EXE /x" -> program and arguments; the program may be in double quotes.
std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

std::string LastDosComponent(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The product's icon, which the package installs into the icon theme.
constexpr const char kProductIcon[] = "tallimo";
// Help files open in the product's own help window, a program beside this shell.
constexpr const char kHelpProgram[] = "tallimo-help";

// ".exe" of "C:\TALLIMO\TALLO.EXE": the extension in lower case, or "".
std::string ExtensionOf(const std::string& dosPath) {
    const std::string file = Lower(LastDosComponent(dosPath));
    const std::size_t period = file.rfind('.');
    return period == std::string::npos ? "" : file.substr(period);
}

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
    if (extension == ".exe" || extension == ".com" || extension == ".bat") {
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

ProgramGroups::ProgramGroups(ShellPlaces places, DosPathMapper mapper)
    : places_(std::move(places)), mapper_(std::move(mapper)) {}

fs::path ProgramGroups::MenuFile(const std::string& group) const {
    return places_.configHome / "menus" / "applications-merged" / (GroupId(group) + ".menu");
}

fs::path ProgramGroups::DirectoryFile(const std::string& group) const {
    return places_.dataHome / "desktop-directories" / (GroupId(group) + ".directory");
}

fs::path ProgramGroups::ItemFile(const std::string& group, const std::string& item) const {
    return places_.dataHome / "applications" /
           (GroupId(group) + "--" + DesktopIdPart(item) + ".desktop");
}

bool ProgramGroups::Execute(const std::string& commandText) {
    const auto commands = ParseDdeCommands(commandText);
    if (!commands) {
        return false;
    }
    for (const DdeCommand& command : *commands) {
        if (!Run(command)) {
            return false;
        }
    }
    return true;
}

bool ProgramGroups::Run(const DdeCommand& command) {
    if (platform::EqualsNoCase(command.name, "CreateGroup")) {
        return CreateGroup(command.params);
    }
    if (platform::EqualsNoCase(command.name, "ShowGroup")) {
        return ShowGroup(command.params);
    }
    if (platform::EqualsNoCase(command.name, "AddItem")) {
        return AddItem(command.params);
    }
    if (platform::EqualsNoCase(command.name, "DeleteGroup")) {
        return DeleteGroup(command.params);
    }
    return false;
}

// An existing group is only made current, as Program Manager does.
bool ProgramGroups::CreateGroup(const std::vector<std::string>& params) {
    if (params.empty() || params[0].empty()) {
        return false;
    }
    currentGroup_ = params[0];
    return WriteFileAtomically(DirectoryFile(currentGroup_), DirectoryEntryText(currentGroup_)) &&
           WriteMenu(currentGroup_);
}

bool ProgramGroups::ShowGroup(const std::vector<std::string>& params) {
    if (params.empty() || !fs::exists(MenuFile(params[0]))) {
        return false;
    }
    currentGroup_ = params[0];  // how it is shown is the desktop's business
    return true;
}

bool ProgramGroups::AddItem(const std::vector<std::string>& params) {
    if (currentGroup_.empty() || params.empty() || params[0].empty()) {
        return false;
    }
    // A control character in the command would be cut off or written raw: the item would run
    // something else than it names, or its file would be no desktop entry.
    for (char c : params[0]) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            return false;
        }
    }
    DesktopItem item;
    const auto exec = ExecFor(params[0], &item.workingDirectory);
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
    item.startupWMClass = WindowClassOf(SplitCommandLine(params[0]).front(), item.exec);
    // Without a name the item is called after its file, as Program Manager does.
    item.name = params.size() > 1 && !params[1].empty()
                    ? params[1]
                    : LastDosComponent(SplitCommandLine(params[0]).front());
    const std::string category = "X-" + GroupId(currentGroup_);
    // An item of the same name is replaced: installing twice gives no second icon.
    return WriteFileAtomically(ItemFile(currentGroup_, item.name),
                               DesktopEntryText(item, category)) &&
           WriteMenu(currentGroup_);
}

bool ProgramGroups::DeleteGroup(const std::vector<std::string>& params) {
    if (params.empty() || !fs::exists(MenuFile(params[0]))) {
        return false;
    }
    std::error_code error;
    for (const std::string& file : ItemFileNames(params[0])) {
        fs::remove(places_.dataHome / "applications" / file, error);
    }
    fs::remove(DirectoryFile(params[0]), error);
    fs::remove(MenuFile(params[0]), error);
    if (platform::EqualsNoCase(currentGroup_, params[0])) {
        currentGroup_.clear();
    }
    return true;
}

bool ProgramGroups::WriteMenu(const std::string& group) {
    return WriteFileAtomically(
        MenuFile(group),
        MenuFileText(group, DirectoryFile(group).filename().string(), ItemFileNames(group)));
}

std::vector<std::string> ProgramGroups::ItemFileNames(const std::string& group) const {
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
std::optional<std::vector<std::string>> ProgramGroups::ExecFor(
    const std::string& commandLine, std::string* workingDirectory) const {
    std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> linuxPath = mapper_(words[0]);
    if (!linuxPath) {
        return std::nullopt;
    }
    *workingDirectory = fs::path(*linuxPath).parent_path().string();
    const std::string file = Lower(LastDosComponent(words[0]));
    const std::string extension = ExtensionOf(words[0]);
    std::vector<std::string> exec;
    if (extension == ".exe" || extension == ".com" || extension == ".bat") {
        exec.push_back(IsProgramFile(*linuxPath) ? *linuxPath
                                                 : (places_.programDirectory /
                                                    file.substr(0, file.size() - extension.size()))
                                                       .string());
        exec.insert(exec.end(), words.begin() + 1, words.end());
    } else if (extension == ".hlp") {
        exec = {(places_.programDirectory / kHelpProgram).string(), *linuxPath};
    } else {
        exec = {"xdg-open", *linuxPath};
    }
    return exec;
}

}  // namespace progman
