#include "dde/server_directory.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "dde/dde_socket.h"
#include "dde_test_support.h"
#include "desktop/xdg_paths.h"

namespace platform::dde {
namespace {

namespace fs = std::filesystem;
using testing::ScratchRuntime;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// A socket file that nobody listens on: what a server that crashed leaves behind.
void LeaveStaleSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

TEST(DdeServerDirectory, IsMadePrivateUnderTheRuntimeDirectory) {
    ScratchRuntime runtime;
    EXPECT_EQ(ServerDirectory(false), "");  // not there yet, and not made when only looking
    EXPECT_EQ(ServerDirectory(true), runtime.servers());
    EXPECT_EQ(ModeOf(runtime.path() + "/tallimo"), 0700u);
    EXPECT_EQ(ModeOf(runtime.servers()), 0700u);
    EXPECT_EQ(ServerDirectory(false), runtime.servers());
}

TEST(DdeServerDirectory, ADirectoryThatIsNotOursAloneIsNotUsed) {
    struct Case {
        const char* what;
        std::function<void(const ScratchRuntime&)> spoil;
    } cases[] = {
        {"open to the group", [](const ScratchRuntime& r) { chmod(r.servers().c_str(), 0750); }},
        {"open to others",
         [](const ScratchRuntime& r) { chmod((r.path() + "/tallimo").c_str(), 0701); }},
        {"a symbolic link",
         [](const ScratchRuntime& r) {
             fs::create_directory(r.path() + "/elsewhere");
             chmod((r.path() + "/elsewhere").c_str(), 0700);
             fs::remove(r.servers());
             fs::create_directory_symlink(r.path() + "/elsewhere", r.servers());
         }},
        {"a file",
         [](const ScratchRuntime& r) {
             fs::remove(r.servers());
             std::ofstream(r.servers()) << "x";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchRuntime runtime;
        ASSERT_EQ(ServerDirectory(true), runtime.servers());
        c.spoil(runtime);
        EXPECT_EQ(ServerDirectory(false), "");
        EXPECT_EQ(ServerDirectory(true), "");
    }
}

TEST(DdeServerDirectory, WithoutARuntimeDirectoryTheFallbackIsPrivateToo) {
    ScratchRuntime runtime;  // restores the variable afterwards
    unsetenv("XDG_RUNTIME_DIR");
    const std::string fallback = "/tmp/tallimo-" + std::to_string(getuid());
    EXPECT_EQ(desktop::PrivateRuntimeDirectory(), fallback);
    EXPECT_TRUE(desktop::IsPrivateDirectory(fallback));
    setenv("XDG_RUNTIME_DIR", "relative/dir", 1);  // not absolute: ignored
    EXPECT_EQ(desktop::PrivateRuntimeDirectory(), fallback);
}

TEST(DdeServerDirectory, SocketNamesCarryApplicationAndProcess) {
    EXPECT_EQ(ServerSocketName("PROGMAN", 1234), "progman-1234.sock");
    EXPECT_EQ(ServerSocketName("../x y", 7), "xy-7.sock");
    EXPECT_EQ(ServerSocketName("", 7), "server-7.sock");
    EXPECT_EQ(ServerSocketProcess("progman-1234.sock"), 1234);
    for (const char* name : {"progman-1234.sock.new", "progman.sock", "progman-.sock",
                             "progman-12a4.sock", "progman-123456789012.sock", "x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ServerSocketProcess(name), 0);
    }
}

TEST(DdeServerDirectory, OnlyStaleSocketsOfOursAreRemoved) {
    ScratchRuntime runtime;
    const std::string directory = ServerDirectory(true);
    LeaveStaleSocket(directory + "/progman-11.sock");
    std::ofstream(directory + "/other-12.sock") << "not a socket";
    Socket live = ListenAt(directory + "/progman-13.sock");
    ASSERT_TRUE(live.open());
    EXPECT_EQ(ServerSockets(directory), (std::vector<std::string>{directory + "/other-12.sock",
                                                                  directory + "/progman-11.sock",
                                                                  directory + "/progman-13.sock"}));

    Socket connection;
    EXPECT_EQ(ConnectTo(directory + "/progman-11.sock", &connection), ConnectResult::Refused);
    EXPECT_EQ(ConnectTo(directory + "/other-12.sock", &connection), ConnectResult::Refused);
    EXPECT_EQ(ConnectTo(directory + "/progman-13.sock", &connection), ConnectResult::Connected);
    EXPECT_TRUE(PeerIsOurUser(connection));

    RemoveStaleSocket(directory + "/progman-11.sock");
    RemoveStaleSocket(directory + "/other-12.sock");
    EXPECT_FALSE(fs::exists(directory + "/progman-11.sock"));
    EXPECT_TRUE(fs::exists(directory + "/other-12.sock"));  // no socket: left alone
    EXPECT_FALSE(fs::exists(directory + "/progman-13.sock.new"));
}

}  // namespace
}  // namespace platform::dde
