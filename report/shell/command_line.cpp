#include "shell/command_line.h"

#include <cstdio>

#include "platform/win.h"
#include "store/report_request.h"

using namespace platform;

namespace {

const char NoSlashText[] =
    "INVALID COMMAND LINE\r\n\nEach command line parameter must be preceded by a forward slash "
    "(/)";
const char NotANumberText[] =
    "INVALID COMMAND LINE\r\n\nThe first command line parameter must be a positive number.";
const char NoParameterText[] =
    "INVALID COMMAND LINE\r\n\nForward slash not followed by a parameter.";
const char UnknownLetterFormat[] =
    "INVALID COMMAND LINE\r\n\n\"%c\" is not a valid command line parameter.\r\nSee README.TXT for "
    "valid parameters (which are case sensitive).";

// The largest number the 16-bit requestedSeries can hold.
constexpr long LargestSeriesNumber = 32767;

BOOL Refuse(char* message, int messageSize, const char* text) {
    std::snprintf(message, static_cast<std::size_t>(messageSize), "%s", text);
    return FALSE;
}

bool EndsParameter(char c) {
    return c == '\0' || c == ' ' || c == '/';
}

}  // namespace

BOOL CheckCommandLine(const char* line, COMMANDLINEOPTIONS* options, char* message,
                      int messageSize) {
    if (line == nullptr) {
        line = "";
    }
    bool numberRead = false;
    const char* p = line;
    for (;;) {
        while (*p == ' ') {
            ++p;
        }
        if (*p == '\0') {
            return TRUE;
        }
        if (*p != '/') {
            return Refuse(message, messageSize, NoSlashText);
        }
        ++p;
        if (!numberRead) {
            // A number too large for the 16-bit field cannot name a series: it is refused here
            // like any other parameter that is not a series number.
            long value = 0;
            const char* start = p;
            for (; !EndsParameter(*p); ++p) {
                if (*p < '0' || *p > '9') {
                    return Refuse(message, messageSize, NotANumberText);
                }
                value = value * 10 + (*p - '0');
                if (value > LargestSeriesNumber) {
                    return Refuse(message, messageSize, NotANumberText);
                }
            }
            if (p == start) {
                return Refuse(message, messageSize, NotANumberText);
            }
            options->requestedSeries = static_cast<std::int16_t>(value);
            numberRead = true;
            continue;
        }
        switch (*p) {
            case '\0':
            case ' ':
                return Refuse(message, messageSize, NoParameterText);
            case 'r':
                options->seriesFixed = 1;
                break;
            case 'I':
                options->settingsReadOnly = 1;
                break;
            case 'P':
                options->secondInstanceAllowed = 1;
                break;
            default:
                std::snprintf(message, static_cast<std::size_t>(messageSize), UnknownLetterFormat,
                              *p);
                return FALSE;
        }
        ++p;
    }
}

BOOL ReadCommandLine(const char* line) {
    char message[COMMAND_LINE_MESSAGE_SIZE];
    if (CheckCommandLine(line, &CommandLineOptions, message, sizeof message)) {
        return TRUE;
    }
    MessageBox(HWND{}, message, ReportWindowTitle, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
