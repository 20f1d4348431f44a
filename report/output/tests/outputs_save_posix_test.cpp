// A save ended by a signal: the program deletes its file beside the chosen one on the way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "child_process.h"
#include "output/save_beside.h"
#include "outputs_save.h"
#include "platform/dos.h"

using namespace platform;
using tallimo::testing::InChild;

namespace {

TEST_F(OutputsSave, AnInterruptedSaveLeavesNoFileBeside) {
    const int status = InChild([] {
        char name[BESIDE_NAME_SIZE];
        DosFile* file = CreateFileBeside("old.txt", name);
        if (file == nullptr) {
            _exit(1);
        }
        FilePuts("half a report", file);
        FileFlush(file);
        raise(SIGTERM);
        _exit(2);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(OtherFiles(), std::vector<std::string>{});
}

}  // namespace
