/*
 * Puts standard output into binary mode before handing it out.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "scenario/transcript.h"

namespace platform::scenario {

std::FILE* BinaryStandardOutput() {
    // Text already buffered goes out under the old mode first.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
    return stdout;
}

}  // namespace platform::scenario
