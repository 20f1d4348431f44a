// The programs a person starts from the desktop open no console window beside their own; the
// tools run from a console stay console programs.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

constexpr int kWindowsSubsystem = 2;  // IMAGE_SUBSYSTEM_WINDOWS_GUI
constexpr int kConsoleSubsystem = 3;  // IMAGE_SUBSYSTEM_WINDOWS_CUI

// The subsystem field of an executable's optional header, or -1 when it is no PE file.
int SubsystemOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    auto read = [&in](std::streamoff at, int size) -> std::int64_t {
        unsigned char bytes[4] = {};
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(bytes), size)) {
            return -1;
        }
        std::int64_t value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = value * 256 + bytes[i];
        }
        return value;
    };
    const std::int64_t header = read(0x3C, 4);
    if (header <= 0 || read(header, 4) != 0x00004550) {  // "PE\0\0"
        return -1;
    }
    // The optional header follows the 4-byte signature and the 20-byte file header.
    return static_cast<int>(read(header + 24 + 68, 2));
}

TEST(Win32Subsystem, WindowedProgramsOpenNoConsole) {
    struct Case {
        const char* program;
        int subsystem;
    };
    const Case cases[] = {
        {"tallorep", kWindowsSubsystem},
        {"install", kWindowsSubsystem},
        {"tally", kWindowsSubsystem},
        {"progman", kWindowsSubsystem},
        {"tallimo-ask-install", kWindowsSubsystem},
        {"transcript-clipboard", kConsoleSubsystem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(SubsystemOf(std::string(TALLIMO_BIN_DIR) + "/" + c.program + ".exe"),
                  c.subsystem);
    }
}

}  // namespace
