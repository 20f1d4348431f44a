// A link planted on a side file's name (Linux's links).
#include <filesystem>

#include "platform/backend.h"
#include "platform/dos.h"
#include "store/file_update.h"
#include "store_fixture.h"

using namespace platform;

namespace {

class TallyFileUpdatePosix : public StoreFixture {};

// Anyone who can write a shared Tallimo directory can plant a link on a side file's name: the
// update removes the link, and the file it leads to stays as it was.
TEST_F(TallyFileUpdatePosix, ALinkPlantedOnTheSideFileLeavesItsTargetUntouched) {
    Write("mine.txt", "the user's own file");
    for (const char* name : {"s0019403.dat", "ser001.ini", "tallo.ini"}) {
        SCOPED_TRACE(name);
        std::filesystem::create_symlink(HostPath("mine.txt"), HostPath(SideFileName(name)));
        EXPECT_EQ(UpdateFile(name, SetTo("new contents")), DOS_OK);
        EXPECT_EQ(Read("mine.txt"), "the user's own file");
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(HostPath(name))));
        EXPECT_EQ(Read(name), "new contents");
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(HostPath(SideFileName(name)))));
    }
}

}  // namespace
