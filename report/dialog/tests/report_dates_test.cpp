/*
 * Checks the date rules behind the report dialog without opening a window. Typed text becomes a
 * month, day and four-digit year or a reason for refusal, and month file names become sortable
 * keys and then list labels. Period builds the request that the range scan, the order check, the
 * swap and the question texts work on. For a reversed period the order of calls matters: the
 * question is formatted from the request as entered, and the ends are swapped afterwards. The
 * tests share no state.
 */
#include "dialog/report_dates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a request with the other fields zero, so the result flags of ScanRange start out as 0.
// The casts narrow to 16 bits, which is ample for the years used here.
REPORTREQUEST Period(ReportPeriod period, int fm, int fd, int fy, int lm, int ld, int ly) {
    REPORTREQUEST r{};
    r.period = period;
    r.firstMonth = static_cast<std::int16_t>(fm);
    r.firstDay = static_cast<std::int16_t>(fd);
    r.firstYear = static_cast<std::int16_t>(fy);
    r.lastMonth = static_cast<std::int16_t>(lm);
    r.lastDay = static_cast<std::int16_t>(ld);
    r.lastYear = static_cast<std::int16_t>(ly);
    return r;
}

// Year values 0 to 89 belong to 2000 and up, 90 to 99 to the 1900s: 12/31/89 is 2089 and 12/31/90
// is 1990. The value counts, not the number of digits, so 095 is 1995. An empty year after the
// second slash is 0 and gives 2000, itself a leap year that accepts 2/29.
TEST(ReportDates, TypedDatesAccepted) {
    struct Case {
        const char* text;
        int month, day, year;
    } cases[] = {
        {"2/29/96", 2, 29, 1996},   {"1/5/95", 1, 5, 1995},   {"01/05/95", 1, 5, 1995},
        {"1/5/095", 1, 5, 1995},    {"1/5/5", 1, 5, 2005},    {"1/5/05", 1, 5, 2005},
        {"12/31/89", 12, 31, 2089}, {"1/5/", 1, 5, 2000},     {"12/31/90", 12, 31, 1990},
        {"2/29/00", 2, 29, 2000},   {"4/30/95", 4, 30, 1995},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int month = 0, day = 0, year = 0;
        ASSERT_EQ(ParseTypedDate(c.text, &month, &day, &year), TypedDateCheck::Valid);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(year, c.year);
    }
}

// Foreign characters are reported ahead of a wrong shape: 1.5.95 has no slash at all but counts as
// invalid characters. Month and day may have two digits at most, so 001 is refused although its
// value is 1, and a year value of 100 is out of range. The day is held against the length of its
// month, with 1995 not a leap year.
TEST(ReportDates, TypedDatesRefused) {
    struct Case {
        const char* text;
        TypedDateCheck check;
    } cases[] = {
        {"2/29/95", TypedDateCheck::TooManyDays},
        {"4/31/95", TypedDateCheck::TooManyDays},
        {"13/1/95", TypedDateCheck::NotRecognizable},
        {"0/5/95", TypedDateCheck::NotRecognizable},
        {"1/0/95", TypedDateCheck::NotRecognizable},
        {"123/1/95", TypedDateCheck::NotRecognizable},
        {"001/5/95", TypedDateCheck::NotRecognizable},
        {"1/123/95", TypedDateCheck::NotRecognizable},
        {"1/5", TypedDateCheck::NotRecognizable},
        {"1/5/100", TypedDateCheck::NotRecognizable},
        {"", TypedDateCheck::NotRecognizable},
        {"/5/95", TypedDateCheck::NotRecognizable},
        {"1//95", TypedDateCheck::NotRecognizable},
        {"1/5/9/5", TypedDateCheck::NotRecognizable},  // a fourth part is no date
        {"1a/5/95", TypedDateCheck::InvalidCharacters},
        {"1/5 /95", TypedDateCheck::InvalidCharacters},
        {"1/-5/95", TypedDateCheck::InvalidCharacters},
        {"1.5.95", TypedDateCheck::InvalidCharacters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int month = 0, day = 0, year = 0;
        EXPECT_EQ(ParseTypedDate(c.text, &month, &day, &year), c.check);
    }
}

TEST(ReportDates, TypedDateReadsNineCharactersAtMost) {
    int month = 0, day = 0, year = 0;
    // The tenth character (a letter) lies beyond what is read.
    EXPECT_EQ(ParseTypedDate("1/5/00009x", &month, &day, &year), TypedDateCheck::Valid);
    // The nine characters read are 1/5/00009; the year value 9 becomes 2009.
    EXPECT_EQ(year, 2009);
}

// The second argument chooses the field named in the text: true for First Day, false for Last Day.
TEST(ReportDates, WarningTexts) {
    EXPECT_STREQ(TypedDateWarning(TypedDateCheck::InvalidCharacters, true),
                 "The date entered in \"First Day\" contains invalid characters.  Please reenter.");
    EXPECT_STREQ(TypedDateWarning(TypedDateCheck::NotRecognizable, false),
                 "The date entered in \"Last Day\" is not in a recognizable \"month/day/year\" "
                 "format.  Please reenter.");
    EXPECT_STREQ(TypedDateWarning(TypedDateCheck::TooManyDays, true),
                 "The date entered in \"First Day\" is invalid (not that many days in the "
                 "month).  Please reenter.");
}

TEST(ReportDates, TwoDigitYears) {
    EXPECT_EQ(FourDigitYear(89), 2089);
    EXPECT_EQ(FourDigitYear(90), 1990);
    EXPECT_EQ(FourDigitYear(0), 2000);
    // The result is a number without a leading zero, which is why 2005 appears as a bare 5 in the
    // missing months question.
    EXPECT_EQ(TwoDigitYear(2005), 5);
    EXPECT_EQ(TwoDigitYear(1995), 95);
}

// Gives the month before the one passed in. January goes back to December of the previous year,
// also across the century: 2000 and 1 make 12 / 99.
TEST(ReportDates, DefaultMonthLabel) {
    struct Case {
        int year, month;
        const char* label;
    } cases[] = {
        {1996, 1, "     12 / 95"}, {2000, 3, "     02 / 00"}, {2004, 2, "     01 / 04"},
        {2000, 1, "     12 / 99"}, {1996, 2, "     01 / 96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        char label[MONTH_LABEL_SIZE];
        DefaultMonthLabel(c.year, c.month, label);
        EXPECT_STREQ(label, c.label);
    }
}

// After the s come three digits of series, two of year and two of month. In s9009511.dat these are
// 900, 95 and 11, and the key gets the full year, 199511. Upper case is accepted; a missing digit,
// letters among the digits, or a month of 00 or 13 are refused.
TEST(ReportDates, MonthKeysFromFileNames) {
    struct Case {
        const char* name;
        const char* key;  // nullptr: not a month data file name
    } cases[] = {
        {"s9009511.dat", "199511"}, {"S9009601.DAT", "199601"}, {"s9008901.dat", "208901"},
        {"s0010012.dat", "200012"}, {"s900951.dat", nullptr},   {"s9009513.dat", nullptr},
        {"s9009500.dat", nullptr},  {"s900ab01.dat", nullptr},  {"s900.dat", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char key[MONTH_KEY_SIZE] = "";
        bool made = MonthKeyFromFileName(c.name, key);
        if (c.key == nullptr) {
            EXPECT_FALSE(made);
        } else {
            ASSERT_TRUE(made);
            EXPECT_STREQ(key, c.key);
        }
    }
}

// A label keeps just two digits of the year, so reading it back depends on the same split at 90:
// 89 returns as 2089 and 95 as 1995.
TEST(ReportDates, MonthLabelsRoundTrip) {
    char label[MONTH_LABEL_SIZE];
    MonthLabelFromKey("199511", label);
    EXPECT_STREQ(label, "     11 / 95");
    int month = 0, year = 0;
    MonthFromLabel(label, &month, &year);
    EXPECT_EQ(month, 11);
    EXPECT_EQ(year, 1995);
    MonthLabelFromKey("208901", label);
    EXPECT_STREQ(label, "     01 / 89");
    MonthFromLabel(label, &month, &year);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2089);
}

// A range that reaches past either end of the data has missing months. It is far off when an end
// lies more than twelve months outside: 11/94 is exactly twelve before 11/95 and passes, 10/94 is
// thirteen and does not. At the other end 1/97 passes and 2/97 does not. Since just the two end
// keys are handed over, a gap between them cannot be seen here.
TEST(ReportDates, ScanAgainstData) {
    // Data from 11/95 to 01/96.
    struct Case {
        int fm, fd, fy, lm, ld, ly;
        int missing, farOff;
    } cases[] = {
        {10, 1, 1995, 1, 31, 1996, 1, 0}, {10, 1, 1994, 1, 31, 1996, 1, 1},
        {11, 1, 1994, 1, 31, 1996, 1, 0}, {11, 1, 1995, 2, 15, 1997, 1, 1},
        {11, 1, 1995, 1, 31, 1996, 0, 0}, {12, 1, 1995, 2, 1, 1996, 1, 0},
        {11, 1, 1995, 1, 31, 1997, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fm << "/" << c.fd << "/" << c.fy << " to " << c.lm
                                        << "/" << c.ld << "/" << c.ly);
        REPORTREQUEST r = Period(ReportPeriod::DateRange, c.fm, c.fd, c.fy, c.lm, c.ld, c.ly);
        ScanRange(199511, 199601, &r);
        EXPECT_EQ(r.missingMonths, c.missing);
        EXPECT_EQ(r.farOffDates, c.farOff);
    }
}

TEST(ReportDates, ReversedDayRange) {
    REPORTREQUEST r = Period(ReportPeriod::DateRange, 3, 15, 1996, 3, 10, 1996);
    ASSERT_TRUE(FirstDateIsLater(r));
    char text[QUESTION_SIZE];
    // Has to come before the swap, because the text names the dates as entered and then the range
    // in its corrected order.
    FormatReversedPeriodQuestion(r, text, sizeof text);
    EXPECT_STREQ(text,
                 "In the dates selected for your report, \"3/15/1996 to 3/10/1996\", the First Day "
                 "is later than the Last Day.\r\n\nPrepare a report for 3/10/1996 - 3/15/1996 ?");
    SwapPeriodEnds(&r);
    EXPECT_EQ(r.firstDay, 10);
    EXPECT_EQ(r.lastDay, 15);
    EXPECT_EQ(r.firstMonth, 3);
    EXPECT_FALSE(FirstDateIsLater(r));
}

TEST(ReportDates, ReversedMonths) {
    REPORTREQUEST r = Period(ReportPeriod::MultipleMonths, 5, 1, 1996, 2, 29, 1996);
    ASSERT_TRUE(FirstDateIsLater(r));
    char text[QUESTION_SIZE];
    FormatReversedPeriodQuestion(r, text, sizeof text);
    EXPECT_STREQ(text,
                 "In the dates selected for your report, \"5/1996 to 2/1996\", the First Month is "
                 "later than the Last Month.\r\n\nPrepare a report for 2/1996 - 5/1996 ?");
    SwapPeriodEnds(&r);
    EXPECT_EQ(r.firstMonth, 2);
    EXPECT_EQ(r.firstDay, 1);
    EXPECT_EQ(r.lastMonth, 5);
    // In this mode the swap does more than exchange the two days, which would leave 29 here: the
    // period must cover whole months, so it ends on 31 May.
    EXPECT_EQ(r.lastDay, 31);
}

// The year outweighs the month and the month the day: 12/31/1995 is not later than 1/1/1996. Equal
// dates do not count as reversed, so a report for a single day raises no question.
TEST(ReportDates, LaterIsByYearThenMonthThenDay) {
    EXPECT_FALSE(FirstDateIsLater(Period(ReportPeriod::DateRange, 12, 31, 1995, 1, 1, 1996)));
    EXPECT_TRUE(FirstDateIsLater(Period(ReportPeriod::DateRange, 1, 1, 1996, 12, 31, 1995)));
    EXPECT_FALSE(FirstDateIsLater(Period(ReportPeriod::DateRange, 3, 10, 1996, 3, 10, 1996)));
}

TEST(ReportDates, MissingMonthsQuestion) {
    char text[QUESTION_SIZE];
    FormatMissingMonthsQuestion(Period(ReportPeriod::DateRange, 10, 1, 1995, 1, 31, 2005), text,
                                sizeof text);
    EXPECT_STREQ(
        text,
        "The date range you selected,\r\n       10/1/95  -  1/31/5,\r\nincludes one or more "
        "months for which there are no saved statistics in the selected Statistics "
        "Series.\r\n\nPrepare a report with statistics set at zero for all missing "
        "dates?");
    FormatMissingMonthsQuestion(Period(ReportPeriod::MultipleMonths, 11, 1, 1995, 2, 29, 1996),
                                text, sizeof text);
    // For Multiple Months the days are left out of the range, although the request carries them.
    EXPECT_NE(std::string(text).find("\r\n       11/95  -  2/96,\r\n"), std::string::npos);
}

}  // namespace
