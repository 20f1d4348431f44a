/*
 * Checks how dates and months typed on the command line become a Day, and that anything else is
 * refused as a usage error.
 */
#include "calendar.h"

#include <gtest/gtest.h>

#include "command_error.h"

namespace {

// Two-digit years from 90 fall in the 1900s and lower ones in the 2000s: "1/1/90" is 1990,
// "12/31/89" is 2089.
TEST(Calendar, ReadsIsoAndTypedDates) {
    struct Case {
        const char* text;
        Day day;
    } cases[] = {
        {"1994-03-30", {1994, 3, 30}}, {"3/30/94", {1994, 3, 30}},
        {"12/31/89", {2089, 12, 31}},  {"1/1/90", {1990, 1, 1}},
        {"2000-02-29", {2000, 2, 29}}, {"2089-12-31", {2089, 12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDay(c.text, "from"), c.day);
    }
}

// The days just outside 1990 to 2089 are refused, as are ISO dates without full digits and 29
// February 1995, not a leap year.
TEST(Calendar, RefusesWhatIsNoDayOfTheFiles) {
    for (const char* text : {"1994-02-30", "1989-12-31", "2090-01-01", "1994-13-01", "94-03-30",
                             "3/32/94", "2/29/95", "tomorrow", "", "1994-3-30"}) {
        SCOPED_TRACE(text);
        try {
            ParseDay(text, "from");
            ADD_FAILURE() << "accepted";
        } catch (const CommandError& error) {
            EXPECT_EQ(error.status(), kExitUsage);
            // The message must name the option passed as the second argument.
            EXPECT_NE(std::string(error.what()).find("--from"), std::string::npos);
        }
    }
}

// A month is given as its first day.
TEST(Calendar, ReadsMonths) {
    EXPECT_EQ(ParseMonth("1994-03", "month"), (Day{1994, 3, 1}));
    EXPECT_EQ(ParseMonth("03/94", "month"), (Day{1994, 3, 1}));
    EXPECT_EQ(ParseMonth("01/05", "month"), (Day{2005, 1, 1}));
    EXPECT_THROW(ParseMonth("1994-00", "month"), CommandError);
    EXPECT_THROW(ParseMonth("1989-12", "month"), CommandError);
}

}  // namespace
