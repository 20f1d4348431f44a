// A private scratch directory that stands in for $XDG_RUNTIME_DIR while it lives. Free of the
// layer's headers, so that a test of the Windows API can use it too.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "test_env.h"

namespace platform::dde::testing {

// Its path is '/'-separated, as the layer spells paths on either system.
class ScratchRuntime {
  public:
    ScratchRuntime()
        : path_(std::filesystem::path(tallimo::testing::MakeTemporaryDirectory("tallimo-dde"))
                    .generic_string()) {
        environment_.Set("XDG_RUNTIME_DIR", path_);
    }
    ~ScratchRuntime() {
        environment_.Restore();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchRuntime(const ScratchRuntime&) = delete;
    ScratchRuntime& operator=(const ScratchRuntime&) = delete;

    const std::string& path() const { return path_; }
    std::string servers() const { return path_ + "/tallimo/dde"; }

  private:
    std::string path_;
    tallimo::testing::ScopedEnvironment environment_;
};

}  // namespace platform::dde::testing
