// The subcommands of `tallimo`. Each takes the arguments after its name, writes its results to
// standard output (or the file of -o) and returns the exit status; a failure is thrown as a
// CommandError.
#pragma once

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int SeriesCommand(const Arguments& arguments);
int ReportCommand(const Arguments& arguments);
int ExportCommand(const Arguments& arguments);
int ChartCommand(const Arguments& arguments);
int CountCommand(const Arguments& arguments);

// The text of `tallimo SUBCOMMAND --help`, or of `tallimo --help` for "".
const char* HelpText(const std::string& subcommand);
