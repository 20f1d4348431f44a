/*
 * Runs a program to its end with CreateProcessW, its standard streams tied to files, and writes
 * the drives settings a run's directory needs. RunProcess turns the narrow arguments, paths and
 * environment entries into wide strings, opens the three stream files as inheritable handles,
 * starts the program and waits for it up to the timeout. CurrentEnvironment goes the other way,
 * from the system's wide block to narrow entries, so its result can be changed and passed back to
 * RunProcess.
 */
#include <windows.h>

#include <algorithm>
#include <cwctype>

#include "desktop/command_line.h"
#include "run_process.h"

namespace tallimo::testing {
namespace {

// Test paths and environment come from the C runtime, which speaks the ANSI code page.
std::wstring Widen(const std::string& text) {
    // The conversion call reports a length of 0 as an error, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

// The block CreateProcess takes: NAME=value entries sorted by name, each ended by a zero.
std::wstring EnvironmentBlock(const std::vector<std::string>& environment) {
    std::vector<std::wstring> entries;
    for (const std::string& entry : environment) {
        entries.push_back(Widen(entry));
    }
    // Windows expects the names ordered without regard to case.
    std::sort(entries.begin(), entries.end(), [](const std::wstring& a, const std::wstring& b) {
        return _wcsicmp(a.c_str(), b.c_str()) < 0;
    });
    std::wstring block;
    for (const std::wstring& entry : entries) {
        block += entry;
        block += L'\0';
    }
    // An empty entry ends the block: "A=1" and "B=2" become A=1, zero, B=2, zero, zero.
    block += L'\0';
    return block;
}

HANDLE OpenInheritable(const std::wstring& path, DWORD access, DWORD disposition) {
    // A child can use a standard handle only if it is inheritable, which a file opened without
    // these attributes is not.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

void PrepareRunDirectory(const std::string& directory, const std::string& workDirectory) {
    // Makes only the last directory, so config must already be there. The result is not looked at
    // because the directory may exist from before; if it is really missing, opening the file fails
    // and nothing is written.
    CreateDirectoryW(Widen(directory + "/config/tallimo").c_str(), nullptr);
    HANDLE file = CreateFileW(Widen(directory + "/config/tallimo/drives").c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    // For a work directory C:\t\work, C: gets the root "C:/t/work" and Y: the first three
    // characters, "C:/". So the path must be absolute and begin with a drive letter.
    std::string root = workDirectory;
    for (char& c : root) {
        if (c == '\\') {
            c = '/';
        }
    }
    // The real C: (where the run's other directories are) stays reachable as Y:, as Z: on Linux
    // reaches the whole file system.
    const std::string line =
        "C: type=fixed root=\"" + root + "\"\nY: type=fixed root=\"" + root.substr(0, 3) + "\"\n";
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

std::vector<std::string> CurrentEnvironment() {
    std::vector<std::string> result;
    wchar_t* block = GetEnvironmentStringsW();
    if (block == nullptr) {
        return result;
    }
    // Each entry ends with a zero and an empty one ends the block, so the step is the entry's
    // length plus one.
    for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
        if (entry[0] != L'=') {  // the hidden per-drive directories ("=C:=C:\...")
            result.push_back(Narrow(entry));
        }
    }
    FreeEnvironmentStringsW(block);
    return result;
}

int RunProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, const std::string& workDirectory,
               const std::string& outPath, const std::string& errPath, int timeoutSeconds,
               std::string* failure) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // CreateProcessW may write into the command line, so it needs a string of its own that can be
    // changed.
    std::wstring commandLine = Widen(platform::desktop::WindowsCommandLine(argv));
    std::wstring block = EnvironmentBlock(environment);

    // NUL gives the program an immediate end of input.
    HANDLE in = OpenInheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    HANDLE out = OpenInheritable(Widen(outPath), GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = OpenInheritable(Widen(errPath), GENERIC_WRITE, CREATE_ALWAYS);
    auto closeAll = [&] {
        // Some of the three may have failed to open, and only the valid ones are closed.
        for (HANDLE handle : {in, out, err}) {
            if (handle != INVALID_HANDLE_VALUE) {
                CloseHandle(handle);
            }
        }
    };
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        closeAll();
        *failure = "cannot open the program's standard files";
        return -1;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::wstring directory = Widen(workDirectory);
    // The flag for a Unicode environment is required because the block is made of wide characters;
    // without it the block would be read as ANSI text. Passing a block replaces our environment
    // entirely instead of adding to it.
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, block.data(),
                                        directory.c_str(), &startup, &process);
    // The started program has inherited its own copies, so ours can go whether the start succeeded
    // or not.
    closeAll();
    if (!started) {
        *failure =
            "CreateProcess failed for " + program + ": error " + std::to_string(GetLastError());
        return -1;
    }
    CloseHandle(process.hThread);
    // The wait counts in milliseconds: a timeout of 60 becomes 60000.
    const DWORD waited =
        WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeoutSeconds) * 1000);
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        // TerminateProcess returns before the process is gone. Waiting here means its handles on
        // the output files are closed when the test goes on to read or delete them.
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        *failure = "the program did not end within " + std::to_string(timeoutSeconds) + " s";
        return -1;
    }
    DWORD code = 0;
    // A crash also arrives as an exit code, not as a failure: an access violation, 0xC0000005,
    // comes out as a negative number.
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

}  // namespace tallimo::testing
