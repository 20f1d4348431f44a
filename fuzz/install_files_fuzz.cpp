// The installer's upgrade move and copy step over any product disk and any earlier installation.
// The input is a file bundle (fuzz_support.h): a plain name goes into the source directory
// C:\SRC, "t-NAME" into the target C:\TALLIMO, "o-NAME" into its OLDTALLO and "s-NAME" into the
// system directory. The lead answers the installer's questions, one letter each ('y' Yes, else
// No); with an 'o' first the system directory's files are dated 1990 (an outdated library).
//
// Whatever the files hold: nothing of the source changes; the counting program's data in the
// target stays as it was (the sample series' own files aside, when the series is new); every
// program file of the earlier installation is kept in the target or in OLDTALLO; a program file
// in the target is the earlier one or the whole new one; no copy is left under its own name; and
// a copy step that reports success has put every product file in place whole.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "file_copy.h"
#include "fuzz_support.h"
#include "installer_state.h"
#include "installer_ui.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "private_home.h"
#include "sample_series.h"

namespace fs = std::filesystem;
using fuzz::Expect;

namespace {

std::string answers;
std::size_t nextAnswer = 0;

// Names without regard to case, as a DOS directory holds them.
std::string Lower(std::string text) {
    for (char& c : text) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

using Files = std::map<std::string, std::string>;  // lower-case name -> bytes

Files ReadDirectory(const fs::path& directory) {
    Files files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[Lower(entry.path().filename().string())] = {std::istreambuf_iterator<char>(in),
                                                              {}};
        }
    }
    return files;
}

bool IsProgramName(const std::string& name) {
    for (const char* program : {"bwcc.dll", "~ctl3dv2.dll", "ctl3dv2.dll", "tallo.exe",
                                "tallorep.exe", "tallo.hlp", "readme.txt"}) {
        if (name == program) {
            return true;
        }
    }
    return false;
}

bool IsSampleName(const std::string& name) {
    return name == "ser900.ini" ||
           (name.rfind("s900", 0) == 0 && name.size() == 12 && name.substr(8) == ".dat");
}

// The subdirectory of that name, whatever its case; the name as given when there is none.
fs::path FindDirectory(const fs::path& parent, const std::string& name) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(parent, error)) {
        if (entry.is_directory() && Lower(entry.path().filename().string()) == name) {
            return entry.path();
        }
    }
    return parent / name;
}

void Reset(const fs::path& directory) {
    std::error_code error;
    fs::remove_all(directory, error);
    fs::create_directories(directory);
}

}  // namespace

namespace install {

int InstallMessageBox(HWND, const char*, UINT type, const char*) {
    if ((type & platform::MB_TYPEMASK) == platform::MB_OK) {
        return platform::IDOK;
    }
    const bool yes = nextAnswer < answers.size() && answers[nextAnswer] == 'y';
    ++nextAnswer;
    return yes ? platform::IDYES : platform::IDNO;
}

void SetStatus(HWND, const char*) {}
void RepaintDialog(HWND) {}

}  // namespace install

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path home = fuzz::UsePrivateHome();  // C: is the private home
    const fs::path source = home / "SRC";
    const fs::path target = home / "TALLIMO";
    const fs::path old = target / "OLDTALLO";
    const fs::path system = home / "SYSTEM";
    Reset(source);
    Reset(target);
    Reset(system);
    platform::SetSystemDirectory(system.string());
    platform::DosChangeDirectory("C:\\");

    const fuzz::FileBundle bundle = fuzz::SplitBundle(fuzz::AsText(data, size));
    const bool outdated = !bundle.lead.empty() && bundle.lead[0] == 'o';
    answers = bundle.lead;
    nextAnswer = 0;
    for (const auto& [given, bytes] : bundle.files) {
        // A DOS directory cannot hold two names that differ only in case.
        std::string name = Lower(given);
        fs::path directory = source;
        if (name.rfind("t-", 0) == 0 || name.rfind("o-", 0) == 0 || name.rfind("s-", 0) == 0) {
            directory = name[0] == 't' ? target : name[0] == 'o' ? old : system;
            name = name.substr(2);
        }
        if (name.empty() || name == "." || name == "..") {
            continue;
        }
        fs::create_directories(directory);
        std::error_code error;
        if (fs::is_directory(directory / name, error)) {
            continue;
        }
        std::ofstream(directory / name, std::ios::binary) << bytes;
        if (outdated && directory == system) {
            fs::last_write_time(directory / name,
                                std::chrono::file_clock::from_sys(
                                    std::chrono::sys_seconds(std::chrono::seconds(650'000'000))),
                                error);
        }
    }

    const Files sourceBefore = ReadDirectory(source);
    const Files targetBefore = ReadDirectory(target);
    const Files systemBefore = ReadDirectory(system);
    install::installer = install::InstallerState{};
    install::installer.windowTitle = install::kWindowTitle;
    install::installer.sourcePath = "C:\\SRC";
    install::installer.targetPath = "C:\\TALLIMO";
    install::installer.targetTail = "TALLIMO";
    install::installer.startDrive = 2;
    install::installer.targetDrive = 2;
    install::installer.sameDrive = true;
    install::installer.libraryFileName =
        sourceBefore.count("ctl3dv2.dll") != 0 ? "ctl3dv2.dll" : "~ctl3dv2.dll";
    install::installer.fullSpaceKB = 247;
    install::installer.sameDirectorySpaceKB = 26;

    const bool moved = install::MoveOldProgramFiles();
    const bool copied = moved && install::CopyProductFiles(platform::HWND{});
    platform::DosChangeDirectory("C:\\");

    Expect(ReadDirectory(source) == sourceBefore, "nothing of the source changes");
    const Files targetAfter = ReadDirectory(target);
    const Files oldAfter = ReadDirectory(FindDirectory(target, "oldtallo"));
    const bool seriesWasThere = targetBefore.count("ser900.ini") != 0;
    for (const auto& [name, bytes] : targetBefore) {
        if (IsProgramName(name)) {
            const bool inTarget = targetAfter.count(name) != 0 && targetAfter.at(name) == bytes;
            const bool inOld = oldAfter.count(name) != 0 && oldAfter.at(name) == bytes;
            Expect(inTarget || inOld, "an earlier program file is kept");
        } else if (!seriesWasThere && IsSampleName(name)) {
            continue;  // a new sample series replaces its month files
        } else {
            Expect(targetAfter.count(name) != 0 && targetAfter.at(name) == bytes,
                   "the counting program's data stays as it was");
        }
    }
    const std::string library = install::installer.libraryFileName;
    for (const auto& [name, bytes] : targetAfter) {
        Expect(name.rfind("~instal", 0) != 0 || targetBefore.count(name) != 0,
               "no copy is left under its own name");
        const std::string from = name == "~ctl3dv2.dll" ? library : name;
        if (IsProgramName(name) && name != "bwcc.dll" && name != "ctl3dv2.dll") {
            const bool earlier = targetBefore.count(name) != 0 && targetBefore.at(name) == bytes;
            const bool whole = sourceBefore.count(from) != 0 && sourceBefore.at(from) == bytes;
            Expect(earlier || whole, "a program file is the earlier one or the whole new one");
        }
    }
    for (const auto& [name, bytes] : ReadDirectory(system)) {
        Expect(name.rfind("~instal", 0) != 0 || systemBefore.count(name) != 0,
               "no copy is left in the system directory");
    }
    if (copied) {
        for (const char* name : {"tallo.exe", "tallorep.exe", "tallo.hlp", "readme.txt"}) {
            Expect(targetAfter.count(name) != 0 && targetAfter.at(name) == sourceBefore.at(name),
                   "a copy step that succeeds puts every product file in place");
        }
        Expect(targetAfter.count("~ctl3dv2.dll") != 0 &&
                   targetAfter.at("~ctl3dv2.dll") == sourceBefore.at(library),
               "the library's backup is in place");
    }
    return 0;
}
