// The copies of report files handed to text viewers. A viewer reads its own copy, whenever it
// likes, so the program neither waits for it nor keeps its report file for it. The copies live
// in $XDG_CACHE_HOME/tallimo/viewer, private to the user; each goes when its viewer has ended,
// and what a program that ended left there goes when the next one starts.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::desktop {

// A fresh private copy of `file`, with its name, in a directory of its own; nullopt when it
// cannot be made.
std::optional<std::string> MakeViewerCopy(const std::string& file);
// Removes a copy and its directory.
void RemoveViewerCopy(const std::string& copy);

// The copy belongs to `viewer` from now on: it goes when that process has ended, unless the
// process ended at once with success (a launcher that handed the copy to a running program,
// which may still read it): such a copy stays until the next start.
// `lastResort`: the viewer is ours, which no other viewer takes over from.
void GiveCopyToViewer(const std::string& copy, pid_t viewer, bool lastResort = false);

// The copies of viewers that ended at once with a failure (a desktop opener that found nothing
// to show text with); they are no longer tracked and not removed, so another viewer may take
// them. Set `young` to whether a tracked viewer is still young enough to fail so.
std::vector<std::string> TakeCopiesOfFailedViewers(bool* young);

// Removes the copies of viewers that have ended; returns how many copies are still kept.
int RemoveEndedViewersCopies();

// Removes the copies that programs which are no longer running left behind.
void RemoveLeftViewerCopies();

// The directory of the copies ("" without a home).
std::string ViewerCopyDirectory();

}  // namespace platform::desktop
