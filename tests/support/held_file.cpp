/*
 * Releases a held file from a timer thread or the destructor, which joins that thread before
 * releasing itself.
 */
#include "held_file.h"

namespace tallimo::testing {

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

}  // namespace tallimo::testing
