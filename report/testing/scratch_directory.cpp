/*
 * Runs a test inside a temporary folder and moves whole files in and out in binary mode, so that
 * no line-end translation disturbs a comparison of bytes.
 */
#include "testing/scratch_directory.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() : TemporaryFolder("tallorep-test") {
    if (path().empty()) {
        throw std::runtime_error("no scratch directory could be made");
    }
    Enter(path());
}

std::string ReadWholeFile(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool FileExists(const fs::path& name) {
    return fs::is_regular_file(name);
}

// Replaces whatever the file held; a file that cannot be opened also ends in the throw, because
// the stream is then already in its failed state.
void WriteWholeFile(const fs::path& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + name.string());
    }
}
