// How often a reader of a month file meets the counting program's lock while another process
// saves the month again and again: the share of opens refused as busy. The saver holds the file
// until its directory entry is on the disk (DosReplace, then DosClose), or only until the
// rename (DosReplaceAndClose), as the counting program does.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/dos.h"
#include "testing/scratch_directory.h"

using namespace platform;

namespace {

constexpr char kMonth[] = "s0019403.dat";
constexpr char kSide[] = "s0019403.~da";

[[noreturn]] void SaveForever(bool closeWithRename) {
    const std::string bytes(1488, '\x01');
    for (;;) {
        int handle = -1;
        if (DosCreateExclusive(kSide, &handle) != DOS_OK) {
            continue;
        }
        UINT done = 0;
        DosWrite(handle, bytes.data(), static_cast<UINT>(bytes.size()), &done);
        DosCommit(handle);
        if (closeWithRename) {
            DosReplaceAndClose(handle, kSide, kMonth);
        } else {
            DosReplace(kSide, kMonth);
            DosClose(handle);
        }
    }
}

void BM_ReaderMeetsTheSaversLock(benchmark::State& state) {
    ScratchDirectory directory;
    WriteWholeFile(kMonth, std::string(1488, '\0'));
    const pid_t saver = fork();
    if (saver == 0) {
        SaveForever(state.range(0) == 1);
    }
    usleep(100 * 1000);  // the saver under way
    double opens = 0;
    double busy = 0;
    for (auto _ : state) {
        int handle = -1;
        const int error = DosOpen(kMonth, OpenAccess::Read, OpenShare::Compatible, &handle);
        if (error == DOS_OK) {
            DosClose(handle);
        }
        opens += 1;
        busy += error == ERROR_SHARING_VIOLATION ? 1 : 0;
    }
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    state.counters["busy_share"] = busy / opens;
    state.SetLabel(state.range(0) == 1 ? "lock ends with the rename"
                                       : "lock ends after the directory commit");
}
BENCHMARK(BM_ReaderMeetsTheSaversLock)->Arg(0)->Arg(1)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
