/*
 * Turns a WinExec command line into a started program and one of WinExec's answers. The line is
 * split at blanks and its first word reduced to a plain name; "notepad" goes to the user's viewer,
 * with our own viewer as the second choice, and any other name is looked up among our programs.
 * Starting, file checks and path lookup are left to functions that each system implements.
 */
#include "desktop/desktop_exec.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/exec_system.h"
#include "desktop/xdg_paths.h"
#include "platform/dos.h"

namespace platform::desktop {
namespace {

constexpr char kOwnViewer[] = "tallimo-view";

// A name with a drive counts as complete, even "C:FILE" without a backslash.
bool IsRelativeDosName(const std::string& name) {
    if (name.size() >= 2 && name[1] == ':') {
        return false;
    }
    return name.empty() || (name[0] != '\\' && name[0] != '/');
}

// "README.TXT" in "C:\WINDOWS" becomes "C:\WINDOWS\README.TXT"; a directory that ends in a
// backslash, such as "C:\", gets no second one.
std::optional<std::string> FileArgument(const std::string& word, const std::string& dosDirectory) {
    std::string dosName = word;
    if (IsRelativeDosName(word) && !dosDirectory.empty()) {
        dosName = dosDirectory;
        if (dosName.back() != '\\') {
            dosName += '\\';
        }
        dosName += word;
    }
    return ToHostPath(dosName.c_str());
}

}  // namespace

std::string OurHelperPath(const ExecOptions& options, const std::string& name) {
    std::string path =
        OurProgramPath(options.programDirectory.value_or(OwnProgramDirectory()), name);
    const std::string installed = options.installedDirectory.value_or(TALLIMO_PROGRAM_DIR);
    if (path.empty() && !installed.empty()) {
        path = OurProgramPath(installed, name);
    }
    return path;
}

// Quotes have no meaning here, and no word in the result is empty, which ViewerCommand relies on
// when it looks at a first character.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

std::string ProgramName(const std::string& word) {
    std::string name = word.substr(
        word.find_last_of("\\/:") == std::string::npos ? 0 : word.find_last_of("\\/:") + 1);
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // At most one extension is removed. Any dot left after that, as in "setup.bat", makes the name
    // unacceptable below.
    for (const char* ext : {".exe", ".com"}) {
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ext) == 0) {
            name.resize(name.size() - 4);
            break;
        }
    }
    // Only a plain name may pick a program from our directory.
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
            return "";
        }
    }
    return name;
}

std::vector<std::string> ViewerCommand() {
    std::string configHome = ConfigHome();
    if (!configHome.empty()) {
        std::ifstream setting(configHome + "/tallimo/viewer");
        std::string line;
        while (std::getline(setting, line)) {
            auto words = SplitWords(line);
            if (!words.empty() && words[0][0] != '#') {
                return words;
            }
        }
    }
    if (const char* visual = std::getenv("VISUAL"); visual && *visual) {
        auto words = SplitWords(visual);
        if (!words.empty()) {
            return words;
        }
    }
    return DefaultViewer();
}

bool RescueFailedViewers(const ExecOptions& options) {
    const std::string ours = OurHelperPath(options, kOwnViewer);
    return GiveFailedViewersCopiesTo(ours);
}

UINT RunCommandLine(const std::string& commandLine, const std::string& dosDirectory,
                    const ExecOptions& options) {
    // Comes first, so that children that have ended are cleared away even when this command fails.
    ForgetFinishedPrograms();
    auto words = SplitWords(commandLine);
    if (words.empty()) {
        return EXEC_FILE_NOT_FOUND;
    }
    std::string program = ProgramName(words[0]);
    if (program.empty()) {
        return EXEC_PATH_NOT_FOUND;
    }
    if (program == "notepad") {
        std::vector<std::string> argv = ViewerCommand();
        std::optional<std::string> file;
        if (words.size() > 1) {
            file = FileArgument(words[1], dosDirectory);
            // Checked before anything starts, so that a missing file is reported to the caller and
            // not by a viewer that is already open.
            if (!file || !Readable(*file)) {
                return EXEC_FILE_NOT_FOUND;
            }
        }
        if (StartViewer(argv, file, options)) {
            return EXEC_STARTED;
        }
        // No viewer could be started: ours, a plain window with the text, Save As and Copy.
        const std::string ours = OurHelperPath(options, kOwnViewer);
        if (!ours.empty() && StartViewer({ours}, file, options)) {
            return EXEC_STARTED;
        }
        return EXEC_FILE_NOT_FOUND;
    }
    // Unlike the viewer above, these programs are not looked for in the installed directory.
    const std::string path =
        OurProgramPath(options.programDirectory.value_or(OwnProgramDirectory()), program);
    if (path.empty()) {
        return EXEC_FILE_NOT_FOUND;
    }
    std::vector<std::string> argv{path};
    // The words are passed on as separate arguments, without a shell to interpret them.
    argv.insert(argv.end(), words.begin() + 1, words.end());
    return StartProgram(argv) ? EXEC_STARTED : EXEC_FILE_NOT_FOUND;
}

}  // namespace platform::desktop
