// The lock tests' runtime directory: a private one of each test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "test_env.h"

namespace platform::entry {

class HeadlessSingleCopyLock : public ::testing::Test {
  protected:
    void SetUp() override {
        directory_ = tallimo::testing::MakeTemporaryDirectory("lock-test");
        ASSERT_FALSE(directory_.empty());
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old != nullptr) {
            saved_ = old;
        }
        tallimo::testing::SetEnvironment("XDG_RUNTIME_DIR", directory_);
    }
    void TearDown() override {
        if (saved_) {
            tallimo::testing::SetEnvironment("XDG_RUNTIME_DIR", *saved_);
        } else {
            tallimo::testing::UnsetEnvironment("XDG_RUNTIME_DIR");
        }
        std::filesystem::remove_all(directory_);
    }

    std::string directory_;
    std::optional<std::string> saved_;
};

}  // namespace platform::entry
