// A file held the way the counting program holds a month file while it saves it: open with the
// exclusive lock (on Windows, the share mode) that every open of the DOS services meets as a
// sharing violation, in any process. For tests of the readers that must wait for such a file
// instead of missing it.
//
//   HeldFile held("s9009402.dat");
//   held.ReleaseAfter(std::chrono::milliseconds(500));  // from a thread of its own
//   ... read the file: the reader waits, then finds the bytes ...
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace tallimo::testing {

class HeldFile {
  public:
    // Holds the system's file `path` (which must exist) until ReleaseAfter's time has passed or
    // the object is gone.
    explicit HeldFile(const std::string& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool Held() const { return held_ != -1; }
    void ReleaseAfter(std::chrono::milliseconds wait);

  private:
    void Release();

    std::intptr_t held_ = -1;  // a descriptor, or a HANDLE on Windows
    std::thread releaser_;
};

}  // namespace tallimo::testing
