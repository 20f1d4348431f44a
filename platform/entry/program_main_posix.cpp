// RunProgramMain on POSIX: the arguments are main()'s own.
#include "platform/backend.h"

namespace platform {

int RunProgramMain(int argc, char** argv, const char* usage, const char* identity) {
    return RunProgram(argc, argv, usage, identity);
}

}  // namespace platform
