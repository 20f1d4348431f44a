// The program-group shell's command text over any bytes, as any program of the desktop may send
// it: parsed, written back in quotes and parsed again to the same commands, then carried out on
// a private data and config home. Whatever the commands say, the shell writes only its own
// files (names starting with "tallimo-") in the menu places, and every file it writes reads back
// as what it is: a desktop entry has one key per line, known keys only, UTF-8 text and an Exec
// line whose quoting the desktop can take apart; a menu file has no markup inside its names.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dde_commands.h"
#include "freedesktop_groups.h"
#include "fuzz_support.h"
#include "platform/dos.h"
#include "private_home.h"
#include "program_groups.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2. Leads
        // above F4 would pass U+10FFFF and fall through to the refusal, as do stray continuation
        // bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
        } else if (c >= 0x80) {
            return false;
        }
        // The bytes left include the lead byte: a three-byte character (extra 2) with 2 bytes left
        // is cut short, and the loop below would read past the end.
        if (text.size() - i <= extra) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// A string value's escapes undone; nullopt for an escape the format does not know.
std::optional<std::string> Unescape(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        // A backslash at the very end escapes nothing.
        if (++i == value.size()) {
            return std::nullopt;
        }
        switch (value[i]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// The Exec value's arguments by the desktop's quoting rules; nullopt when they cannot be read
// (an unquoted reserved character, an open quote, an unknown escape or field code).
std::optional<std::vector<std::string>> ExecArguments(const std::string& exec) {
    const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::vector<std::string> args;
    std::string arg;
    bool inArg = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        // A space is the only separator. In a run of spaces inArg is already false, so no empty
        // arguments arise; a tab outside quotes is refused as reserved.
        if (c == ' ') {
            if (inArg) {
                args.push_back(arg);
            }
            arg.clear();
            inArg = false;
            continue;
        }
        // Set before the quote is looked at, so that "" counts as an empty argument.
        inArg = true;
        if (c == '"') {
            for (++i; i < exec.size() && exec[i] != '"'; ++i) {
                if (exec[i] == '\\') {
                    if (++i == exec.size()) {
                        return std::nullopt;
                    }
                    // Inside quotes a backslash may stand only before these four characters.
                    if (std::string("\"`$\\").find(exec[i]) == std::string::npos) {
                        return std::nullopt;
                    }
                } else if (exec[i] == '`' || exec[i] == '$') {
                    // Inside quotes these two must be escaped.
                    return std::nullopt;
                }
                arg += exec[i];
            }
            // The loop ran off the end without finding the closing quote.
            if (i == exec.size()) {
                return std::nullopt;
            }
            // i rests on the closing quote and the outer loop steps over it. The argument stays
            // open, so a"b c"d reads as the one argument ab cd.
            continue;
        }
        if (reserved.find(c) != std::string::npos) {
            return std::nullopt;
        }
        arg += c;
    }
    if (inArg) {
        args.push_back(arg);
    }
    // Field codes: only "%%" may stand in a value made of file names.
    for (std::string& a : args) {
        std::string plain;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] == '%') {
                // This runs after the quotes are gone, so a percent sign counts inside them too:
                // 50%%.txt becomes 50%.txt, while %f or a lone % at the end is refused.
                if (i + 1 >= a.size() || a[i + 1] != '%') {
                    return std::nullopt;
                }
                ++i;
            }
            plain += a[i];
        }
        a = plain;
    }
    return args;
}

// Serves both .desktop and .directory files, so the permitted keys cover both kinds. The
// dereferences below rely on a failed Expect ending the run.
void CheckDesktopEntry(const std::string& text, const fs::path& programDirectory) {
    fuzz::Expect(IsUtf8(text), "a desktop entry is UTF-8");
    std::istringstream lines(text);
    std::string line;
    std::set<std::string> keys;
    bool header = false;
    while (std::getline(lines, line)) {
        if (line == "[Desktop Entry]") {
            fuzz::Expect(!header, "one group");
            header = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        // A key before the group header fails here, and so does a blank line, which has no equals
        // sign.
        fuzz::Expect(header && equals != std::string::npos, "every line is a key");
        // The first equals sign ends the key; the value may hold more of them.
        const std::string key = line.substr(0, equals);
        fuzz::Expect(key == "Type" || key == "Name" || key == "Exec" || key == "Path" ||
                         key == "Categories" || key == "Icon" || key == "StartupWMClass",
                     "only the shell's own keys");
        fuzz::Expect(keys.insert(key).second, "each key once");
        // Looks at the raw line, before escapes are undone: a line break written as backslash and
        // n passes, a bare carriage return does not.
        for (char c : line) {
            fuzz::Expect(static_cast<unsigned char>(c) >= 0x20 || c == '\t',
                         "no control character in a value");
        }
        const std::optional<std::string> value = Unescape(line.substr(equals + 1));
        fuzz::Expect(value.has_value(), "a value's escapes are known ones");
        // Exec has two layers of escaping, and the value's own comes off first. A backslash inside
        // a quoted argument is therefore four in the file: Unescape leaves two and ExecArguments
        // one.
        if (key == "Exec") {
            const auto args = ExecArguments(*value);
            fuzz::Expect(args.has_value() && !args->empty(), "the Exec line can be taken apart");
            const std::string program = (*args)[0];
            // The parent must equal the program directory itself, so a program in a folder below
            // it fails too.
            fuzz::Expect(
                program == "xdg-open" || fs::path(program).parent_path() == programDirectory,
                "an item runs one of our programs or opens a file");
        }
    }
    // Checked after the last line, so an empty file fails here.
    fuzz::Expect(keys.count("Name") == 1 && keys.count("Type") == 1, "a name and a type");
}

// Not an XML parser: it finds the three elements that hold text by searching for their tags, and
// checks what lies between each opening tag and the next matching close.
void CheckMenuFile(const std::string& text) {
    fuzz::Expect(IsUtf8(text), "a menu file is UTF-8");
    for (const char* tag : {"<Name>", "<Filename>", "<Directory>"}) {
        const std::string open = tag;
        // Dropping the first character of <Name> leaves Name>, which gives </Name>.
        const std::string close = "</" + open.substr(1);
        for (std::size_t at = text.find(open); at != std::string::npos;
             at = text.find(open, at + 1)) {
            const std::size_t start = at + open.size();
            const std::size_t end = text.find(close, start);
            fuzz::Expect(end != std::string::npos, "every element is closed");
            const std::string content = text.substr(start, end - start);
            // A stray < here also shows a tag that was opened inside the element.
            fuzz::Expect(content.find_first_of("<>\n") == std::string::npos,
                         "no markup inside a name");
            for (std::size_t amp = content.find('&'); amp != std::string::npos;
                 amp = content.find('&', amp + 1)) {
                const std::size_t semi = content.find(';', amp);
                fuzz::Expect(semi != std::string::npos, "an ampersand starts an entity");
                // Both ends are included: in "a &amp; b" the ampersand is at 2 and the semicolon
                // at 6, so 5 characters are taken.
                const std::string entity = content.substr(amp, semi - amp + 1);
                fuzz::Expect(
                    entity == "&amp;" || entity == "&lt;" || entity == "&gt;" || entity == "&quot;",
                    "only the known entities");
            }
        }
    }
}

// Looks first at the top of the root, then at each file below the two homes, choosing the check by
// the folder a file lies in. The program directory is not among the permitted names, so creating
// it would fail as well.
void CheckWrittenFiles(const fs::path& root, const progman::ShellPlaces& places) {
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        fuzz::Expect(name == "c" || name == "data" || name == "config",
                     "nothing is written beside the menu places");
    }
    for (const fs::path& home : {places.dataHome, places.configHome}) {
        // Both homes are removed before each run, and a text that writes nothing leaves them
        // absent.
        if (!fs::exists(home)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(home)) {
            if (entry.is_directory()) {
                continue;
            }
            const fs::path path = entry.path();
            fuzz::Expect(path.filename().string().rfind("tallimo-", 0) == 0,
                         "the shell writes only its own files");
            const fs::path folder = path.parent_path();
            // Folders are compared whole, so a file in a subfolder of applications ends in the
            // last branch and fails.
            if (folder == places.dataHome / "applications") {
                fuzz::Expect(path.extension() == ".desktop", "applications holds desktop entries");
                CheckDesktopEntry(ReadFile(path), places.programDirectory);
            } else if (folder == places.dataHome / "desktop-directories") {
                fuzz::Expect(path.extension() == ".directory", "directory entries");
                CheckDesktopEntry(ReadFile(path), places.programDirectory);
            } else if (folder == places.configHome / "menus" / "applications-merged") {
                fuzz::Expect(path.extension() == ".menu", "menu files");
                CheckMenuFile(ReadFile(path));
            } else {
                fuzz::Expect(false, "nothing outside the menu places");
            }
        }
    }
}

// The commands written back with every parameter in quotes (possible when none holds one).
std::optional<std::string> Requoted(const std::vector<progman::DdeCommand>& commands) {
    std::string text;
    for (const progman::DdeCommand& command : commands) {
        text += "[" + command.name;
        // A command without parameters is written as the bare name in brackets, with no
        // parentheses.
        if (!command.params.empty()) {
            text += "(";
            for (std::size_t i = 0; i < command.params.size(); ++i) {
                // No way to write a quote inside quotes is assumed, so such commands skip the
                // round trip.
                if (command.params[i].find('"') != std::string::npos) {
                    return std::nullopt;
                }
                // Parameters a and b,c of a command X give [X("a","b,c")]; the quotes keep the
                // second one's comma from splitting it.
                text += (i > 0 ? "," : "") + ("\"" + command.params[i] + "\"");
            }
            text += ")";
        }
        text += "]";
    }
    return text;
}

}  // namespace

// Takes one input through two stages: the parser's round trip, then Execute on emptied menu
// places, followed by a look at what was written. The text is also parsed on its own so that the
// parser's verdict can be held against Execute's.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process: the private home, the files on drive C and the drive setting serve
    // all later inputs.
    static const fs::path root = [] {
        const fs::path made = fuzz::UsePrivateHome() / "progman";
        fs::create_directories(made / "c" / "TALLIMO");
        std::ofstream(made / "c" / "TALLIMO" / "TALLO.EXE") << "x";
        std::ofstream(made / "c" / "TALLIMO" / "readme.txt") << "x";
        platform::DriveSetting drive;
        drive.letter = 'C';
        drive.root = (made / "c").string();
        platform::ConfigureDrive(drive);
        return made;
    }();
    // Built with its length, so zero bytes inside the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto commands = progman::ParseDdeCommands(text);
    if (commands) {
        for (const progman::DdeCommand& command : *commands) {
            fuzz::Expect(!command.name.empty(), "every command has a name");
        }
        if (const auto again = Requoted(*commands)) {
            const auto reparsed = progman::ParseDdeCommands(*again);
            // The sizes must agree before the loop below indexes both lists together.
            fuzz::Expect(reparsed.has_value() && reparsed->size() == commands->size(),
                         "quoted commands read back");
            for (std::size_t i = 0; i < commands->size(); ++i) {
                fuzz::Expect((*reparsed)[i].name == (*commands)[i].name &&
                                 (*reparsed)[i].params == (*commands)[i].params,
                             "quoted commands read back the same");
            }
        }
    }

    // Files left by an earlier input would be taken for this one's, and a failure could not be
    // repeated from its input alone. The error argument keeps remove_all from throwing; a folder
    // that does not exist is no error.
    std::error_code error;
    fs::remove_all(root / "data", error);
    fs::remove_all(root / "config", error);
    progman::ShellPlaces places;
    places.dataHome = root / "data";
    places.configHome = root / "config";
    places.programDirectory = root / "bin";
    progman::FreedesktopGroups desktop(
        places, [](const std::string& dosPath) { return platform::ToHostPath(dosPath.c_str()); });
    progman::ProgramGroups groups(desktop);
    const bool done = groups.Execute(text);
    // Holds one way only: a text that parses may still fail to be carried out.
    fuzz::Expect(!done || commands.has_value(), "only a readable text is carried out");
    // Runs whatever Execute returned, since commands may have written files before a later one
    // failed.
    CheckWrittenFiles(root, places);
    return 0;
}
