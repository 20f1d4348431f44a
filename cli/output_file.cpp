/*
 * Writes finished bytes to standard output, or to a partial file that is renamed into place once
 * complete.
 */
#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "command_error.h"
#include "tallimo_directory.h"

void WriteResult(const std::optional<std::string>& output, const std::string& bytes) {
    if (!output || *output == "-") {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
            std::fflush(stdout) != 0) {
            Refuse(std::string("cannot write to standard output: ") + std::strerror(errno));
        }
        return;
    }
    // Commands have changed to the Tallimo directory by now, so the path goes through
    // FromStartingDirectory.
    const std::string path = FromStartingDirectory(*output);
    const std::string partial = path + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        Refuse("cannot create " + partial + ": " + std::strerror(errno));
    }
    bool sound = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that it runs even after a short write.
    sound = std::fclose(file) == 0 && sound;
    if (!sound || std::rename(partial.c_str(), path.c_str()) != 0) {
        // Taken before std::remove, which may change errno.
        const std::string why = std::strerror(errno);
        std::remove(partial.c_str());
        Refuse("cannot write " + *output + ": " + why);
    }
}
