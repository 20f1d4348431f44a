// Runs a whole program the way a script does, for benchmarks: in a directory prepared once, with
// its scenario and environment, and tells how long it took and how much memory it peaked at.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

struct ProgramRun {
    bool ok = false;           // it ran and exited with status 0
    double seconds = 0;        // wall time from the start of the process to its end
    double cpuSeconds = 0;     // processor time of all its threads, user and system
    long peakResidentKiB = 0;  // the process's peak resident set size
};

// A directory with the layout a run needs: work/ (the working directory and HOME), config/,
// data/ and runtime/ for the XDG variables, made in the current directory and removed with the
// object. Not in /tmp: a Save As dialog that is given a whole path watches every directory on
// the way, and on a shared machine /tmp holds so many entries that watching it alone costs more
// than a report.
class RunDirectory {
  public:
    RunDirectory();
    ~RunDirectory();
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string work() const { return path_ + "/work"; }

  private:
    std::string path_;
};

// Runs `program` in `directory`'s work/ with TALLIMO_SCRIPT set to `scenarioFile`, the
// transcript going to /dev/null, and the variables of `environment` set over the rest.
ProgramRun RunProgram(const std::string& program, const RunDirectory& directory,
                      const std::string& scenarioFile,
                      const std::vector<std::pair<std::string, std::string>>& environment);

}  // namespace bench
