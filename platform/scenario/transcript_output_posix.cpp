/*
 * Hands out stdout as it is: POSIX streams translate no newlines.
 */
#include <cstdio>

#include "scenario/transcript.h"

namespace platform::scenario {

std::FILE* BinaryStandardOutput() {
    return stdout;
}

}  // namespace platform::scenario
