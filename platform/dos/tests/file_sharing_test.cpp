// Share modes between two processes: a child of the test holds a file through the DOS services
// while the test opens it, as the installer meets a library another program keeps open.
#include <gtest/gtest.h>

#include <cstdlib>

#include "child_process.h"
#include "dos_fixture.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

using tallimo::testing::ChildProcess;

// Opens arguments[1] on the drive rooted at arguments[0] with the access and share mode
// arguments[2] and arguments[3] (their numbers) and holds it until released; "exclusive" for
// the share mode is DosCreateExclusive.
TALLIMO_CHILD_ROLE(HoldsThroughTheDosServices) {
    if (!tallimo::testing::UseAsDriveC(arguments.at(0))) {
        return 2;
    }
    int handle = -1;
    const int opened =
        arguments.at(3) == "exclusive"
            ? DosCreateExclusive(arguments[1].c_str(), &handle)
            : DosOpen(arguments[1].c_str(),
                      static_cast<OpenAccess>(std::atoi(arguments[2].c_str())),
                      static_cast<OpenShare>(std::atoi(arguments[3].c_str())), &handle);
    if (opened != DOS_OK) {
        return 3;
    }
    tallimo::testing::ChildSays("holding");
    tallimo::testing::ChildWaitsForRelease();
    return DosClose(handle) == DOS_OK ? 0 : 4;
}

// Whether DosCreateExclusive of arguments[1] on the drive rooted at arguments[0] is refused as
// a sharing violation (0) or not (1).
TALLIMO_CHILD_ROLE(TriesTheExclusiveCreate) {
    if (!tallimo::testing::UseAsDriveC(arguments.at(0))) {
        return 2;
    }
    int handle = -1;
    return DosCreateExclusive(arguments.at(1).c_str(), &handle) == ERROR_SHARING_VIOLATION ? 0 : 1;
}

class DosSharing : public DosFixture {
  protected:
    // A child holding `name` as `access` and `share` say, once it holds it.
    std::unique_ptr<ChildProcess> Holder(const std::string& name, OpenAccess access,
                                         OpenShare share) {
        return Start(name, std::to_string(static_cast<int>(access)),
                     std::to_string(static_cast<int>(share)));
    }
    std::unique_ptr<ChildProcess> ExclusiveCreator(const std::string& name) {
        return Start(name, "", "exclusive");
    }

    static int Open(const char* name, OpenAccess access, OpenShare share) {
        int handle = -1;
        const int result = DosOpen(name, access, share, &handle);
        if (result == DOS_OK) {
            DosClose(handle);
        }
        return result;
    }

  private:
    std::unique_ptr<ChildProcess> Start(const std::string& name, const std::string& access,
                                        const std::string& share) {
        auto child = std::make_unique<ChildProcess>(
            "HoldsThroughTheDosServices",
            std::vector<std::string>{root_.string(), name, access, share});
        EXPECT_TRUE(child->WaitFor("holding")) << child->failure() << " " << child->Wait();
        return child;
    }
};

TEST_F(DosSharing, AFileHeldExclusivelyElsewhereIsRefusedEveryOpen) {
    Write("WINDOWS/SYSTEM/ctl3dv2.dll", "old library");
    const char* name = "C:\\WINDOWS\\SYSTEM\\CTL3DV2.DLL";
    auto holder = Holder(name, OpenAccess::ReadWrite, OpenShare::DenyReadWrite);

    EXPECT_EQ(Open(name, OpenAccess::Read, OpenShare::Compatible), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(Open(name, OpenAccess::ReadWrite, OpenShare::DenyReadWrite), ERROR_SHARING_VIOLATION);
    int handle = 99;
    EXPECT_EQ(DosCreate(name, &handle), ERROR_SHARING_VIOLATION);

    holder->Release();
    EXPECT_EQ(holder->Wait(), 0);
    // Nothing was truncated (Windows lets nobody read it while it is held).
    EXPECT_EQ(Read("WINDOWS/SYSTEM/ctl3dv2.dll"), "old library");
    EXPECT_EQ(Open(name, OpenAccess::ReadWrite, OpenShare::DenyReadWrite), DOS_OK);
}

TEST_F(DosSharing, AWriterElsewhereKeepsTheExclusiveOpenOutButNotAReader) {
    Write("tallo.ini", "settings");
    auto writer = Holder("TALLO.INI", OpenAccess::Write, OpenShare::Compatible);

    EXPECT_EQ(Open("tallo.ini", OpenAccess::ReadWrite, OpenShare::DenyReadWrite),
              ERROR_SHARING_VIOLATION);
    EXPECT_EQ(Open("tallo.ini", OpenAccess::Read, OpenShare::Compatible), DOS_OK);

    writer->Release();
    EXPECT_EQ(writer->Wait(), 0);
    EXPECT_EQ(Open("tallo.ini", OpenAccess::ReadWrite, OpenShare::DenyReadWrite), DOS_OK);
}

TEST_F(DosSharing, AnExclusiveCreateElsewhereKeepsTheSameCreateOut) {
    auto creator = ExclusiveCreator("s0019403.~da");
    int handle = 99;
    EXPECT_EQ(DosCreateExclusive("S0019403.~DA", &handle), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(Open("s0019403.~da", OpenAccess::Read, OpenShare::Compatible),
              ERROR_SHARING_VIOLATION);

    creator->Release();
    EXPECT_EQ(creator->Wait(), 0);
    ASSERT_EQ(DosCreateExclusive("s0019403.~da", &handle), DOS_OK);
    EXPECT_EQ(DosClose(handle), DOS_OK);
}

TEST_F(DosSharing, AnExclusiveCreateKeepsEveryOtherOpenOut) {
    int held = -1;
    ASSERT_EQ(DosCreateExclusive("s0019403.~da", &held), DOS_OK);
    WriteHandle(held, "half written");

    int other = 99;
    EXPECT_EQ(DosCreateExclusive("S0019403.~DA", &other), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(other, -1);
    EXPECT_EQ(DosCreate("s0019403.~da", &other), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(DosOpen("s0019403.~da", OpenAccess::Read, OpenShare::Compatible, &other),
              ERROR_SHARING_VIOLATION);
    // Another process is kept out as well.
    EXPECT_EQ(
        tallimo::testing::RunInChild("TriesTheExclusiveCreate", {root_.string(), "s0019403.~da"}),
        0);

    EXPECT_EQ(DosClose(held), DOS_OK);
    EXPECT_EQ(Read("s0019403.~da"), "half written");                // nothing was truncated
    ASSERT_EQ(DosCreateExclusive("s0019403.~da", &other), DOS_OK);  // free again, and emptied
    EXPECT_EQ(Read("s0019403.~da"), "");
    EXPECT_EQ(DosClose(other), DOS_OK);

    InjectFault("dos-create", 1);
    EXPECT_EQ(DosCreateExclusive("s0019403.~da", &other), ERROR_ACCESS_DENIED);
    EXPECT_EQ(other, -1);
}

}  // namespace
}  // namespace platform::testing
