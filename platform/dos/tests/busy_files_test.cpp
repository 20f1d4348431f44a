// A stream over a handle, and files another program holds for a moment (as the counting program
// holds a month file while it saves it): waited for, or told as busy.
#include <chrono>

#include "dos_fixture.h"
#include "held_file.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

using namespace std::chrono_literals;
using tallimo::testing::HeldFile;

class DosBusyFiles : public DosFixture {};

TEST_F(DosBusyFiles, AStreamOverAHandleOwnsIt) {
    int handle = -1;
    ASSERT_EQ(DosCreateNew("new.txt", &handle), DOS_OK);
    DosFile* file = FileOpenHandle(handle, "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FilePuts("line\r\n", file), 0);
    EXPECT_EQ(FileClose(file), 0);
    EXPECT_EQ(DosClose(handle), ERROR_INVALID_HANDLE);  // closed with the stream
    EXPECT_EQ(Read("new.txt"), "line\r\n");

    ASSERT_EQ(DosOpen("new.txt", OpenAccess::Read, OpenShare::Compatible, &handle), DOS_OK);
    EXPECT_EQ(FileOpenHandle(handle, "wb"), nullptr);  // a read handle is not written through
    file = FileOpenHandle(handle, "rb");
    ASSERT_NE(file, nullptr);
    char line[16];
    ASSERT_NE(FileGets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "line\r\n");
    EXPECT_EQ(FileClose(file), 0);

    EXPECT_EQ(FileOpenHandle(handle, "rb"), nullptr);  // no longer open
    EXPECT_EQ(FileOpenHandle(-1, "rb"), nullptr);
}

TEST_F(DosBusyFiles, AFileHeldForAMomentIsWaitedFor) {
    Write("s9009402.dat", "counts");
    HeldFile held(HostPath("s9009402.dat").generic_string());
    ASSERT_TRUE(held.Held());
    EXPECT_EQ(FileOpen("s9009402.dat", "rb"), nullptr);  // busy: no wait

    held.ReleaseAfter(500ms);
    int error = -1;
    DosFile* file = FileOpenWaiting("s9009402.dat", "rb", &error);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(error, DOS_OK);
    char bytes[16] = {};
    EXPECT_EQ(FileRead(bytes, 1, sizeof bytes, file), 6u);
    EXPECT_STREQ(bytes, "counts");
    EXPECT_EQ(FileClose(file), 0);
}

TEST_F(DosBusyFiles, AFileStillHeldAfterTheWaitIsToldAsBusy) {
    Write("s9009402.dat", "counts");
    HeldFile held(HostPath("s9009402.dat").generic_string());
    ASSERT_TRUE(held.Held());
    int error = DOS_OK;
    EXPECT_EQ(FileOpenWaiting("s9009402.dat", "rb", &error), nullptr);
    EXPECT_EQ(error, ERROR_SHARING_VIOLATION);

    EXPECT_EQ(FileOpenWaiting("s9009403.dat", "rb", &error), nullptr);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);  // missing is not busy, and is not waited for

    InjectFault("dos-open", 1);
    EXPECT_EQ(FileOpenWaiting("s9009402.dat", "rb", &error), nullptr);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ShouldFail("dos-open"));  // one call, one count
}

TEST_F(DosBusyFiles, RetryingStopsAtTheFirstAnswerThatIsNotBusy) {
    int calls = 0;
    EXPECT_EQ(DosRetryWhileBusy([&] { return ++calls < 4 ? ERROR_SHARING_VIOLATION : DOS_OK; }),
              DOS_OK);
    EXPECT_EQ(calls, 4);
    calls = 0;
    EXPECT_EQ(DosRetryWhileBusy([&] {
                  ++calls;
                  return ERROR_FILE_NOT_FOUND;
              }),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform::testing
