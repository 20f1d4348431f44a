/*
 * Runs the test program a second time and talks to it over two anonymous pipes, with the calls of
 * Windows. StartOwnProgram builds one command line, lets the child inherit its pipe ends and an
 * error handle, and returns our handles as integers in a Started. The other functions turn those
 * integers back into handles. The process handle stays valid after the child has ended, until
 * ForgetProcess closes it, so that must come last.
 */
#include <windows.h>

#include "child_process.h"
#include "child_process_system.h"
#include "desktop/command_line.h"

namespace tallimo::testing::child {
namespace {

// Arguments travel in the ANSI code page, the one the C runtime gives the tests.
std::wstring Widen(const std::string& text) {
    // The first call only measures. The length is passed explicitly, so no terminator is counted,
    // and an empty text gives size 0 and an empty result.
    const int size =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Narrow(const wchar_t* wide) {
    const int length = static_cast<int>(wcslen(wide));
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, length, text.data(), size, nullptr, nullptr);
    return text;
}

// A pipe whose `childEnd` (0: read, 1: write) the child inherits and the other end not.
bool MakePipe(HANDLE ends[2], int childEnd) {
    // CreatePipe applies this to both ends, so ours is taken out again below: for childEnd 0 that
    // is ends[1]. If the child inherited it, it would hold its own input open and never see it
    // end.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&ends[0], &ends[1], &inherit, 0)) {
        return false;
    }
    SetHandleInformation(ends[1 - childEnd], HANDLE_FLAG_INHERIT, 0);
    return true;
}

// Our standard errors for the child: the test's output shows what a role says there.
HANDLE InheritableErrors() {
    HANDLE copy = nullptr;
    HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    // Our own handle may be missing or not inheritable, so the child gets an inheritable
    // duplicate, or NUL when there is nothing to duplicate. The caller closes whichever it gets.
    if (errors != nullptr && errors != INVALID_HANDLE_VALUE &&
        DuplicateHandle(GetCurrentProcess(), errors, GetCurrentProcess(), &copy, 0, TRUE,
                        DUPLICATE_SAME_ACCESS)) {
        return copy;
    }
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       OPEN_EXISTING, 0, nullptr);
}

}  // namespace

std::string OwnProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    // A result equal to the buffer's size means the path was cut off, so the buffer doubles (260,
    // 520, 1040 and so on) until the path fits.
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    return Narrow(path.c_str());
}

std::vector<std::string> OwnArguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) {
        arguments.push_back(Narrow(wide[i]));
    }
    // CommandLineToArgvW puts the array and its strings in one block, so a single LocalFree
    // releases them; it accepts null as well.
    LocalFree(wide);
    return arguments;
}

bool StartOwnProgram(const std::vector<std::string>& arguments, Started* started,
                     std::string* failure) {
    std::vector<std::string> argv = arguments;
    argv.insert(argv.begin(), OwnProgramPath());
    // Kept in a variable of its own because CreateProcessW may write into the command line it is
    // given.
    std::wstring commandLine = Widen(platform::desktop::WindowsCommandLine(argv));
    HANDLE input[2], output[2];
    if (!MakePipe(input, 0)) {
        *failure = "CreatePipe failed: error " + std::to_string(GetLastError());
        return false;
    }
    if (!MakePipe(output, 1)) {
        *failure = "CreatePipe failed: error " + std::to_string(GetLastError());
        CloseHandle(input[0]);
        CloseHandle(input[1]);
        return false;
    }
    HANDLE errors = InheritableErrors();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input[0];
    startup.hStdOutput = output[1];
    startup.hStdError = errors;
    PROCESS_INFORMATION process{};
    // With no application name, the program is taken from the first word of the command line. TRUE
    // lets the inheritable handles through.
    const BOOL made = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                     CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    // Read before the CloseHandle calls, which could replace it.
    const DWORD error = GetLastError();
    // The child has its own copies now. If our copy of its output end stayed open, ReadOutput
    // would never see the end.
    CloseHandle(input[0]);
    CloseHandle(output[1]);
    if (errors != INVALID_HANDLE_VALUE) {
        CloseHandle(errors);
    }
    if (!made) {
        *failure = "CreateProcess failed: error " + std::to_string(error);
        CloseHandle(input[1]);
        CloseHandle(output[0]);
        return false;
    }
    // Nothing uses the main thread's handle; closing it does not affect the thread.
    CloseHandle(process.hThread);
    started->process = reinterpret_cast<std::intptr_t>(process.hProcess);
    started->input = reinterpret_cast<std::intptr_t>(input[1]);
    started->output = reinterpret_cast<std::intptr_t>(output[0]);
    started->id = static_cast<long>(process.dwProcessId);
    return true;
}

std::size_t ReadOutput(std::intptr_t output, char* buffer, std::size_t size) {
    DWORD got = 0;
    // Once the child's end is closed and the pipe is empty, ReadFile fails with a broken pipe,
    // which is the normal end here and gives 0.
    if (!ReadFile(reinterpret_cast<HANDLE>(output), buffer, static_cast<DWORD>(size), &got,
                  nullptr)) {
        return 0;
    }
    return got;
}

void CloseInput(std::intptr_t input) {
    CloseHandle(reinterpret_cast<HANDLE>(input));
}

void CloseOutput(std::intptr_t output) {
    CloseHandle(reinterpret_cast<HANDLE>(output));
}

std::optional<int> WaitForExit(std::intptr_t process, int timeoutMs) {
    const HANDLE handle = reinterpret_cast<HANDLE>(process);
    if (WaitForSingleObject(handle, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(handle, &code);
    return static_cast<int>(code);
}

void KillProcess(std::intptr_t process) {
    // Only starts the ending; the process is surely gone once a wait on its handle succeeds.
    TerminateProcess(reinterpret_cast<HANDLE>(process), 1);
}

void ForgetProcess(std::intptr_t process) {
    CloseHandle(reinterpret_cast<HANDLE>(process));
}

}  // namespace tallimo::testing::child
