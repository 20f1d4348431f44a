/*
 * Checks how server sockets are named, listed and cleaned up. The name ties a socket to an
 * application and a process, and is read back to find the process. The cleanup test puts a dead
 * server, an ordinary file and a live server side by side, and compares what listing, connecting
 * and removing make of each.
 */
#include "dde/server_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dde/dde_socket.h"
#include "dde_test_support.h"
#include "dde_test_system.h"

namespace platform::dde {
namespace {

namespace fs = std::filesystem;
using testing::LeaveStaleServer;
using testing::ScratchRuntime;

TEST(DdeServerDirectory, SocketNamesCarryApplicationAndProcess) {
    EXPECT_EQ(ServerSocketName("PROGMAN", 1234), "progman-1234.sock");
    // Characters that could lead out of the directory are dropped, and so is the blank; an empty
    // name becomes "server".
    EXPECT_EQ(ServerSocketName("../x y", 7), "xy-7.sock");
    EXPECT_EQ(ServerSocketName("", 7), "server-7.sock");
    EXPECT_EQ(ServerSocketProcess("progman-1234.sock"), 1234);
    // Zero means that the name holds no process: a further suffix, no number, a letter among the
    // digits, or a number too large for 32 bits.
    for (const char* name : {"progman-1234.sock.new", "progman.sock", "progman-.sock",
                             "progman-12a4.sock", "progman-123456789012.sock", "x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ServerSocketProcess(name), 0);
    }
}

TEST(DdeServerDirectory, OnlyStaleSocketsOfOursAreRemoved) {
    ScratchRuntime runtime;
    const std::string directory = ServerDirectory(true);
    ASSERT_TRUE(LeaveStaleServer(directory + "/progman-11.sock"));
    std::ofstream(directory + "/other-12.sock") << "not a socket";  // nor a pipe's published file
    // Has to stay in scope to the end, as its listener is what makes number 13 live.
    Socket live = ListenAt(directory + "/progman-13.sock");
    ASSERT_TRUE(live.open());
    // Listing goes by name only, so the ordinary file appears too. The comparison also fixes the
    // order.
    EXPECT_EQ(ServerSockets(directory), (std::vector<std::string>{directory + "/other-12.sock",
                                                                  directory + "/progman-11.sock",
                                                                  directory + "/progman-13.sock"}));

    Socket connection;
    // A dead server and an ordinary file both answer Refused, so that result alone does not make a
    // file removable.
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
