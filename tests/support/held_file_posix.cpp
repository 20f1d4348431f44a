/*
 * Holds a file by an exclusive lock on its open descriptor; closing the descriptor gives up both.
 */
#include <fcntl.h>
#include <unistd.h>

#include "held_file.h"

namespace tallimo::testing {

HeldFile::HeldFile(const std::string& path) {
    held_ = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (held_ < 0) {
        held_ = -1;
        return;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // An OFD lock also conflicts with other opens in this same process. l_len is 0, which covers
    // the whole file.
    if (fcntl(static_cast<int>(held_), F_OFD_SETLK, &lock) != 0) {
        Release();
    }
}

void HeldFile::Release() {
    if (held_ != -1) {
        close(static_cast<int>(held_));
        held_ = -1;
    }
}

}  // namespace tallimo::testing
