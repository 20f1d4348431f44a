#include "held_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace tallimo::testing {

HeldFile::HeldFile(const std::string& path) {
    descriptor_ = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor_ < 0) {
        return;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(descriptor_, F_OFD_SETLK, &lock) != 0) {
        Release();
    }
}

HeldFile::~HeldFile() {
    if (releaser_.joinable()) {
        releaser_.join();
    }
    Release();
}

void HeldFile::ReleaseAfter(std::chrono::milliseconds wait) {
    releaser_ = std::thread([this, wait] {
        std::this_thread::sleep_for(wait);
        Release();
    });
}

void HeldFile::Release() {
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
}

}  // namespace tallimo::testing
