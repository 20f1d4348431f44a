// The lock tests' runtime directory: a private one of each test's own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "temporary_folder.h"

namespace platform::entry {

class HeadlessSingleCopyLock : public ::testing::Test {
  protected:
    void SetUp() override {
        directory_ = folder_.path().string();
        ASSERT_FALSE(directory_.empty());
        folder_.Point("XDG_RUNTIME_DIR");
    }

    tallimo::testing::TemporaryFolder folder_{"lock-test"};
    std::string directory_;
};

}  // namespace platform::entry
