#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Expect { Accepted, NoSlash, NotANumber, NoParameter, NotValid };

const char NoSlash[] =
    "INVALID COMMAND LINE\r\n\nEach command line parameter must be preceded by a forward slash "
    "(/)";
const char NotANumber[] =
    "INVALID COMMAND LINE\r\n\nThe first command line parameter must be a positive number.";
const char NoParameter[] = "INVALID COMMAND LINE\r\n\nForward slash not followed by a parameter.";

std::string NotValid(char letter) {
    return std::string("INVALID COMMAND LINE\r\n\n\"") + letter +
           "\" is not a valid command line parameter.\r\nSee README.TXT for valid parameters "
           "(which are case sensitive).";
}

struct Case {
    const char* line;
    Expect expect;
    int series = -1;
    int fixed = 0, readOnly = 0, second = 0;
    char letter = 0;
};

const Case Cases[] = {
    {"", Expect::Accepted},
    {"     ", Expect::Accepted},
    {"/900 /r /I", Expect::Accepted, 900, 1, 1, 0},
    {"/900/r/I", Expect::Accepted, 900, 1, 1, 0},
    {"  /900   /P  ", Expect::Accepted, 900, 0, 0, 1},
    {"/900 /P /P", Expect::Accepted, 900, 0, 0, 1},
    {"/0", Expect::Accepted, 0},
    {"/007", Expect::Accepted, 7},
    {"/5 /I /r /P /r", Expect::Accepted, 5, 1, 1, 1},
    {"/32767", Expect::Accepted, 32767},
    {"/900 /rI", Expect::NoSlash},
    {"900", Expect::NoSlash},
    {"/900\t/r", Expect::NotANumber},  // the tab is part of the number
    {"/900 /r\t/I", Expect::NoSlash},
    {"/r", Expect::NotANumber},
    {"/ 900", Expect::NotANumber},
    {"/9a0", Expect::NotANumber},
    {"/", Expect::NotANumber},
    {"/-5", Expect::NotANumber},
    {"/32768", Expect::NotANumber},  // does not fit the 16-bit series field
    {"/999999999999", Expect::NotANumber},
    {"/900 /", Expect::NoParameter},
    {"/900 / r", Expect::NoParameter},
    {"/900 /R", Expect::NotValid, -1, 0, 0, 0, 'R'},
    {"/900 /x", Expect::NotValid, -1, 0, 0, 0, 'x'},
    {"/900 /i", Expect::NotValid, -1, 0, 0, 0, 'i'},
    {"/900 //", Expect::NotValid, -1, 0, 0, 0, '/'},
    {"/900 /r /p", Expect::NotValid, -1, 0, 0, 0, 'p'},
    {"/900 /x /R", Expect::NotValid, -1, 0, 0, 0, 'x'},  // only the first fault is reported
};

TEST(ReportCommandLine, TableOfLines) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        COMMANDLINEOPTIONS options{-1, 0, 0, 0};
        char message[COMMAND_LINE_MESSAGE_SIZE] = "untouched";
        platform::BOOL accepted = CheckCommandLine(c.line, &options, message, sizeof message);
        switch (c.expect) {
            case Expect::Accepted:
                EXPECT_EQ(accepted, 1);
                EXPECT_EQ(options.requestedSeries, c.series);
                EXPECT_EQ(options.seriesFixed, c.fixed);
                EXPECT_EQ(options.settingsReadOnly, c.readOnly);
                EXPECT_EQ(options.secondInstanceAllowed, c.second);
                EXPECT_STREQ(message, "untouched");
                break;
            case Expect::NoSlash:
                EXPECT_EQ(accepted, 0);
                EXPECT_STREQ(message, NoSlash);
                break;
            case Expect::NotANumber:
                EXPECT_EQ(accepted, 0);
                EXPECT_STREQ(message, NotANumber);
                break;
            case Expect::NoParameter:
                EXPECT_EQ(accepted, 0);
                EXPECT_STREQ(message, NoParameter);
                break;
            case Expect::NotValid:
                EXPECT_EQ(accepted, 0);
                EXPECT_EQ(std::string(message), NotValid(c.letter));
                break;
        }
    }
}

TEST(ReportCommandLine, NullLineIsEmpty) {
    COMMANDLINEOPTIONS options{-1, 0, 0, 0};
    char message[COMMAND_LINE_MESSAGE_SIZE];
    EXPECT_EQ(CheckCommandLine(nullptr, &options, message, sizeof message), 1);
    EXPECT_EQ(options.requestedSeries, -1);
}

TEST(ReportCommandLine, ResetRestoresStartValues) {
    CommandLineOptions = {5, 1, 1, 1};
    ResetCommandLineOptions();
    EXPECT_EQ(CommandLineOptions.requestedSeries, -1);
    EXPECT_EQ(CommandLineOptions.seriesFixed, 0);
    EXPECT_EQ(CommandLineOptions.settingsReadOnly, 0);
    EXPECT_EQ(CommandLineOptions.secondInstanceAllowed, 0);
}

}  // namespace
