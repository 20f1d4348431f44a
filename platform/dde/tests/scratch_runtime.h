// A private scratch directory that stands in for $XDG_RUNTIME_DIR while it lives. Free of the
// layer's headers, so that a test of the Windows API can use it too.
#pragma once

#include <string>

#include "temporary_folder.h"

namespace platform::dde::testing {

// Its path is '/'-separated, as the layer spells paths on either system.
class ScratchRuntime {
  public:
    ScratchRuntime() { folder_.Set("XDG_RUNTIME_DIR", path_); }

    const std::string& path() const { return path_; }
    std::string servers() const { return path_ + "/tallimo/dde"; }

  private:
    tallimo::testing::TemporaryFolder folder_{"tallimo-dde"};
    const std::string path_ = folder_.path().generic_string();
};

}  // namespace platform::dde::testing
