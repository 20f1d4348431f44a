// The report program's command line: a series number and the switches /r, /I and /P.
#pragma once

#include "platform/types.h"
#include "shell/report_program.h"

constexpr int COMMAND_LINE_MESSAGE_SIZE = 200;

// Reads the parameters (without the program's name) into `options`. Returns 1 when the line is
// accepted; 0 when it is refused, with the refusal's text in `message`. Needs no window.
platform::BOOL CheckCommandLine(const char* line, COMMANDLINEOPTIONS* options, char* message,
                                int messageSize);

// CheckCommandLine into the program's CommandLineOptions; a refused line is shown in a warning
// with no owner window before 0 is returned.
platform::BOOL ReadCommandLine(const char* line);
