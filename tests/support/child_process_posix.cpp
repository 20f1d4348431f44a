#include <sys/wait.h>
#include <unistd.h>

#include "child_process.h"

namespace tallimo::testing {

int InChild(const std::function<void()>& child) {
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return status;
}

}  // namespace tallimo::testing
