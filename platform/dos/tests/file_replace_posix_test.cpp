// A reader that keeps the replaced file (Windows refuses to rename over an open file), and the
// exclusive create against links and FIFOs planted on its name.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "dos_fixture.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

class DosReplacingPosix : public DosFixture {};

TEST_F(DosReplacingPosix, AReaderOfTheOldFileKeepsTheOldBytes) {
    Write("tallo.ini", "old");
    Write("tallo.~in", "new");
    int reader = -1;
    ASSERT_EQ(DosOpen("tallo.ini", OpenAccess::Read, OpenShare::Compatible, &reader), DOS_OK);
    ASSERT_EQ(DosReplace("tallo.~in", "tallo.ini"), DOS_OK);
    EXPECT_EQ(ReadHandle(reader), "old");
    EXPECT_EQ(DosClose(reader), DOS_OK);
    EXPECT_EQ(Read("tallo.ini"), "new");
}

// Whoever can write the directory cannot make the exclusive create write into another file: a
// link on the name goes, and a new file is made in its place; so does a FIFO, without blocking.
TEST_F(DosReplacingPosix, AnExclusiveCreateNeverWritesThroughALink) {
    Write("mine.txt", "the user's own file");
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> plant;
    } cases[] = {
        {"a link to a file",
         [&](const auto& at) { std::filesystem::create_symlink(HostPath("mine.txt"), at); }},
        {"a link to nowhere",
         [&](const auto& at) { std::filesystem::create_symlink(HostPath("gone.txt"), at); }},
        {"a FIFO", [](const auto& at) { ASSERT_EQ(mkfifo(at.c_str(), 0666), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant(HostPath("s0019403.~da"));
        int held = -1;
        ASSERT_EQ(DosCreateExclusive("s0019403.~da", &held), DOS_OK);
        WriteHandle(held, "month");
        EXPECT_EQ(DosClose(held), DOS_OK);
        EXPECT_EQ(Read("mine.txt"), "the user's own file");
        EXPECT_FALSE(std::filesystem::exists(HostPath("gone.txt")));
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(HostPath("s0019403.~da"))));
        EXPECT_EQ(Read("s0019403.~da"), "month");
        std::filesystem::remove(HostPath("s0019403.~da"));
    }
}

}  // namespace
}  // namespace platform::testing
