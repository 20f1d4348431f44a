/*
 * Maps an errno value the caller passes in to one of a small set of DOS errors, through a single
 * switch that keeps no state.
 */
#include <cerrno>

#include "dos_errors.h"
#include "platform/dos.h"

namespace platform::dos {

int ErrorFromErrno(int error) {
    switch (error) {
        case 0:
            return DOS_OK;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case EXDEV:
            return ERROR_NOT_SAME_DEVICE;
        case EROFS:
            return ERROR_WRITE_PROTECT;
        // DosRetryWhileBusy repeats a step only on this result. EWOULDBLOCK equals EAGAIN on
        // Linux, so a case of its own would not compile there.
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:
            return ERROR_SHARING_VIOLATION;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ERROR_DISK_FULL;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        default:  // EACCES, EPERM, EISDIR, ENOTEMPTY, EIO and the rest
            return ERROR_ACCESS_DENIED;
    }
}

}  // namespace platform::dos
