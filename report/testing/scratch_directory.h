// A fresh directory of its own for a test, made the working directory (the report program's
// files are bare names in the current directory) and removed again afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "temporary_folder.h"

class ScratchDirectory : public tallimo::testing::TemporaryFolder {
  public:
    ScratchDirectory();  // throws when none can be made
};

// The whole content of a file of the working directory ("" when it does not exist), and whether
// it exists: the tests compare files by their bytes.
std::string ReadWholeFile(const std::filesystem::path& name);
bool FileExists(const std::filesystem::path& name);
void WriteWholeFile(const std::filesystem::path& name, const std::string& bytes);
