// The status a program's process ends with (SetExitStatus, ProcessExitStatus).
#include "core.h"
#include "platform/backend.h"
#include "platform/win.h"

namespace platform {

void SetExitStatus(int status) {
    core::State().exitStatus = status;
}

int ProcessExitStatus(int winMainValue) {
    return winMainValue != 0 ? winMainValue : core::State().exitStatus;
}

}  // namespace platform
