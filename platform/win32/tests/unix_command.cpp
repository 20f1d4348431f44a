/*
 * Runs a shell command on the Unix side of Wine and brings back its exit status and output through
 * files in a temporary folder. The folder's Windows path is turned into a Unix one for the shell
 * to write to, while this side polls and reads the same files by their Windows path. Without
 * Wine's path function there is no Unix path, so a run ends with nullopt before anything is
 * started.
 */
#include "unix_command.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "desktop/command_line.h"
#include "temporary_folder.h"

namespace tallimo::testing {
namespace {

using UnixFileName = char*(CDECL*)(const wchar_t*);

// Wine's own kernel32 gives the Unix path of a Windows one; the system's has no such entry.
UnixFileName UnixFileNameEntry() {
    ::HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
                        ::GetProcAddress(kernel, "wine_get_unix_file_name")))
                  : nullptr;
}

std::optional<std::string> UnixPath(const std::filesystem::path& path) {
    UnixFileName entry = UnixFileNameEntry();
    char* unixPath = entry ? entry(path.wstring().c_str()) : nullptr;
    if (unixPath == nullptr) {
        return std::nullopt;
    }
    // Copied first, because the buffer belongs to the process heap and is freed on the next line.
    std::string result(unixPath);
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return result;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

bool UnderWine() {
    return UnixFileNameEntry() != nullptr;
}

// A quote inside the text closes the word, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

std::optional<UnixResult> RunUnixCommand(const std::string& command, int timeoutSeconds) {
    TemporaryFolder folder("tallimo-unix");
    std::optional<std::string> directory = UnixPath(folder.path());
    if (!directory) {
        return std::nullopt;
    }
    // The status is written under another name and renamed last, so once "status" exists it is
    // complete and both output files are finished.
    const std::string script = "(" + command + ") >" + ShellWord(*directory + "/out") + " 2>" +
                               ShellWord(*directory + "/err") + " </dev/null; echo $? >" +
                               ShellWord(*directory + "/status.part") + " && mv " +
                               ShellWord(*directory + "/status.part") + " " +
                               ShellWord(*directory + "/status");
    std::wstring line;
    for (char c : platform::desktop::WindowsCommandLine({"/bin/sh", "-c", script})) {
        // Through unsigned char, so that a byte such as 0xC3 widens to 0x00C3 and not to 0xFFC3.
        line += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    ::STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::PROCESS_INFORMATION process{};
    ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process);
    for (::HANDLE handle : {process.hProcess, process.hThread}) {
        if (handle != nullptr) {
            ::CloseHandle(handle);
        }
    }
    const std::filesystem::path status = folder.path() / "status";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (!std::filesystem::exists(status)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    UnixResult result;
    // The leading 0 lets stoi accept an empty file as 0; "127" and a line end read as 0127, still
    // decimal 127.
    result.status = std::stoi("0" + ReadAll(status));
    result.output = ReadAll(folder.path() / "out");
    result.errors = ReadAll(folder.path() / "err");
    return result;
}

bool UnixProgramThere(const std::string& program) {
    // No result at all, as outside Wine or after 30 seconds, counts as not there.
    std::optional<UnixResult> found = RunUnixCommand("command -v " + ShellWord(program), 30);
    return found && found->status == 0;
}

}  // namespace tallimo::testing
