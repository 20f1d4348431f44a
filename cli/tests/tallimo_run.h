// Running the built `tallimo` in a directory of statistics files, for the tests: its exit
// status and what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "temporary_folder.h"

struct TallimoRun {
    int status = -1;  // -1: killed or never ran
    std::string out, err;
};

// Runs tallimo with `arguments` in `directory` (also its --dir unless given), with HOME and
// TALLIMO_DIR pointing elsewhere so nothing of the user's own is read.
TallimoRun RunTallimo(const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory);

using tallimo::testing::TemporaryFolder;
