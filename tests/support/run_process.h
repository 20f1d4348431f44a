// Starting a program for a test and waiting for it, on either system.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallimo::testing {

// What a run's directory needs on this system before the program starts. On Windows, where C:
// is the real C:, the drives settings (config/tallimo/drives) give C: the work/ directory, as
// the home directory gives it on Linux, and Y: the real C:, as Z: is "/" on Linux.
void PrepareRunDirectory(const std::string& directory, const std::string& workDirectory);

// The process's environment as NAME=value entries.
std::vector<std::string> CurrentEnvironment();
// The same with `changes` made: a value sets the variable, nullopt leaves it out.
std::vector<std::string> EnvironmentWith(
    const std::map<std::string, std::optional<std::string>>& changes);

// Runs `program` with `arguments` and exactly `environment` in `workDirectory`, with nothing on
// its standard input and its output and errors written to outPath and errPath. The exit status,
// or -1 with `failure` set when it could not start, died of a signal or outlived
// timeoutSeconds (it is killed then).
int RunProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, const std::string& workDirectory,
               const std::string& outPath, const std::string& errPath, int timeoutSeconds,
               std::string* failure);

}  // namespace tallimo::testing
