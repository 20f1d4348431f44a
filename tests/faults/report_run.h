// The report program run in the test's process from its own WinMain, over the sample series of
// a directory, by a ProgramDriver; what a run leaves behind, for the fault tests to judge.
#pragma once

#include <map>
#include <string>

#include "program_driver.h"
#include "shell/program_reset.h"

namespace faults {

// The directory a report is run in: series 900 ("Sample Statistics Series", five categories)
// with January to March 1994, tallo.ini choosing it, the choices of an earlier report in
// report.ini and a report saved earlier in saved.txt. Today is 10 April 1994.
void WriteSampleDirectory();
// The bytes of the earlier report.ini and saved.txt.
std::string EarlierChoices();
std::string EarlierReport();

// The files of the working directory by name.
std::map<std::string, std::string> DirectoryFiles();

// One report: the daily figures and the monthly totals of the last two months, to the
// clipboard, into saved.txt and to the printer, then Exit. The program's state is reset first,
// as at a program start.
void RunTwoMonthReport(ProgramDriver& driver);

// The program from its WinMain with an empty command line, until it ends.
void RunReportProgram();

// Counting the calls of a kind in a run. The layer only says whether a call fails, so a failure
// is injected far ahead once the run's state is reset, and found again after the run by asking
// call after call. StartCounting goes right before the run, CountedCalls right after it.
void StartCounting(const std::string& what);
int CountedCalls(const std::string& what);

}  // namespace faults
