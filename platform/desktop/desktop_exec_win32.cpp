// WinExec on Windows: programs started with CreateProcessW; the viewer counts as having read its
// file once it waits for input (a window program has loaded it) or has ended.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "desktop/command_line.h"
#include "desktop/exec_system.h"
#include "dos/host_win32.h"
#include "platform/win32_api.h"

namespace platform::desktop {
namespace {

using dos::Narrow;
using dos::Wide;

// A path of the layer ("C:/dir/file") in the system's spelling.
std::wstring SystemPath(const std::string& path) {
    std::wstring wide = Wide(path);
    for (wchar_t& c : wide) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return wide;
}

// Ours, less the automation variables: a scenario drives the program that was given it; a
// viewer or program started from it must not run it again or write into its transcript.
std::wstring ChildEnvironment() {
    std::wstring block;
    wchar_t* variables = GetEnvironmentStringsW();
    if (variables == nullptr) {
        return block;
    }
    for (const wchar_t* entry = variables; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring text(entry);
        bool automation = false;
        for (const wchar_t* name :
             {L"TALLIMO_SCRIPT=", L"TALLIMO_TRANSCRIPT=", L"TALLIMO_BACKEND="}) {
            automation = automation || _wcsnicmp(text.c_str(), name, wcslen(name)) == 0;
        }
        if (!automation) {
            block += text;
            block += L'\0';
        }
    }
    FreeEnvironmentStringsW(variables);
    block += L'\0';
    return block;
}

// The started process, or nullptr. Its console and standard files are not ours.
HANDLE Start(const std::vector<std::string>& argv) {
    std::vector<std::string> arguments = argv;
    for (std::string& argument : arguments) {
        std::replace(argument.begin(), argument.end(), '/', '\\');
    }
    std::wstring commandLine = Wide(WindowsCommandLine(arguments));
    std::wstring environment = ChildEnvironment();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_NEW_PROCESS_GROUP, environment.data(),
                        nullptr, &startup, &process)) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

}  // namespace

std::vector<std::string> DefaultViewer() {
    return {"notepad.exe"};
}

std::string OurProgramPath(const std::string& directory, const std::string& name) {
    const std::string path = directory + "/" + name + ".exe";
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0
               ? path
               : "";
}

bool Readable(const std::string& path) {
    HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

bool StartViewer(const std::vector<std::string>& viewer, const std::optional<std::string>& file,
                 const ExecOptions& options) {
    std::vector<std::string> argv = viewer;
    if (file) {
        argv.push_back(*file);
    }
    HANDLE process = Start(argv);
    if (process == nullptr) {
        return false;
    }
    if (file) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(options.viewerWaitMs);
        while (Clock::now() < deadline) {
            const DWORD idle = WaitForInputIdle(process, 20);
            if (idle == 0 || WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
                break;
            }
            if (idle == WAIT_FAILED) {
                // No window program (a console viewer): its end is all there is to wait for.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (options.whileWaiting) {
                options.whileWaiting();
            }
        }
    }
    CloseHandle(process);
    return true;
}

// Notepad is waited for until it has read the file: no copy waits for another viewer.
bool GiveFailedViewersCopiesTo(const std::string&) {
    return false;
}

bool StartProgram(const std::vector<std::string>& argv) {
    HANDLE process = Start(argv);
    if (process == nullptr) {
        return false;
    }
    CloseHandle(process);
    return true;
}

// A Windows process needs no reaping: its handle was closed when it started.
void ForgetFinishedPrograms() {}

std::string OwnProgramDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    if (length == 0) {
        return ".";
    }
    path.resize(length);
    std::string exe = Narrow(path);
    for (char& c : exe) {
        if (c == '\\') {
            c = '/';
        }
    }
    const std::size_t slash = exe.find_last_of('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace platform::desktop
