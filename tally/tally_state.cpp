/*
 * Defines the one Tally record that WinMain resets at start, and words DOS error codes as full
 * sentences, so that they can follow the caller's own text; other codes show their number.
 */
#include "tally_state.h"

#include "platform/dos.h"

using namespace platform;

TALLYSTATE Tally;

std::string DosErrorText(int error) {
    switch (error) {
        case ERROR_DISK_FULL:
            return "The disk is full.";
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return "The file or its directory cannot be written (it may be write-protected).";
        case ERROR_SHARING_VIOLATION:
            return "Another copy of Tallimo was saving into the same file and did not finish.";
        case ERROR_PATH_NOT_FOUND:
            return "The Tallimo directory cannot be found.";
        default:
            return "DOS error " + std::to_string(error) + ".";
    }
}
