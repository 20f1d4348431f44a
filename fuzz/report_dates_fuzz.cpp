// The report dialog's date rules over any text: typed "month/day/year" dates, month data file
// names read as MonthKeys and the labels made of them, and the questions built from a period.
//
// The input's lines: the First Day text, the Last Day text, a file name. A valid date is a day
// of a month from 1990 to 2089; a MonthKey read from a name goes to its label and back.
#include <cstdint>
#include <cstring>
#include <string>

#include "dialog/report_dates.h"
#include "fuzz_support.h"
#include "store/report_request.h"

namespace {

struct Parsed {
    TypedDateCheck check;
    int month = -1, day = -1, year = -1;
};

Parsed ParseOne(const std::string& text) {
    Parsed parsed;
    parsed.check = ParseTypedDate(text.c_str(), &parsed.month, &parsed.day, &parsed.year);
    const char* warning = TypedDateWarning(parsed.check, true);
    if (parsed.check == TypedDateCheck::Valid) {
        fuzz::Expect(warning[0] == '\0', "a valid date has no warning");
        fuzz::Expect(parsed.month >= 1 && parsed.month <= 12, "a valid month is 1 to 12");
        fuzz::Expect(parsed.year >= 1990 && parsed.year <= 2089, "a valid year is 1990 to 2089");
        fuzz::Expect(parsed.day >= 1 && parsed.day <= DaysInMonth(parsed.month, parsed.year),
                     "a valid day is in its month");
    } else {
        fuzz::Expect(warning[0] != '\0', "a refused date has a warning");
    }
    return parsed;
}

void CheckPeriod(const Parsed& first, const Parsed& last, ReportPeriod period) {
    REPORTREQUEST r{};
    r.period = period;
    r.firstMonth = static_cast<std::int16_t>(first.month);
    r.firstDay = static_cast<std::int16_t>(first.day);
    r.firstYear = static_cast<std::int16_t>(first.year);
    r.lastMonth = static_cast<std::int16_t>(last.month);
    r.lastDay = static_cast<std::int16_t>(last.day);
    r.lastYear = static_cast<std::int16_t>(last.year);
    if (period == ReportPeriod::MultipleMonths) {
        r.firstDay = 1;
        r.lastDay = static_cast<std::int16_t>(DaysInMonth(r.lastMonth, r.lastYear));
    }
    char text[QUESTION_SIZE];
    FormatMissingMonthsQuestion(r, text, sizeof text);
    fuzz::Expect(std::strlen(text) < sizeof text, "the missing-months question fits");
    if (FirstDateIsLater(r)) {
        FormatReversedPeriodQuestion(r, text, sizeof text);
        fuzz::Expect(std::strlen(text) < sizeof text, "the reversed-period question fits");
        SwapPeriodEnds(&r);
        fuzz::Expect(!FirstDateIsLater(r), "swapped ends are in order");
    }
    ScanRange(199001, 208912, &r);
    fuzz::Expect(r.missingMonths == 0 && r.farOffDates == 0,
                 "valid dates lie inside the years a two-digit year can name");
}

void CheckFileName(const std::string& name) {
    char key[MONTH_KEY_SIZE] = "";
    if (!MonthKeyFromFileName(name.c_str(), key)) {
        return;
    }
    fuzz::Expect(std::strlen(key) == 6, "a MonthKey has six characters");
    for (char c : std::string(key)) {
        fuzz::Expect(c >= '0' && c <= '9', "a MonthKey is digits");
    }
    char label[MONTH_LABEL_SIZE];
    MonthLabelFromKey(key, label);
    int month = 0, year = 0;
    MonthFromLabel(label, &month, &year);
    fuzz::Expect(month == (key[4] - '0') * 10 + (key[5] - '0'), "the label keeps the month");
    fuzz::Expect(year == std::stoi(std::string(key, 4)), "the label keeps the year");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzz::Lines(fuzz::AsText(data, size));
    auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };

    const Parsed first = ParseOne(line(0));
    const Parsed last = ParseOne(line(1));
    if (first.check == TypedDateCheck::Valid && last.check == TypedDateCheck::Valid) {
        CheckPeriod(first, last, ReportPeriod::DateRange);
        CheckPeriod(first, last, ReportPeriod::MultipleMonths);
    }
    CheckFileName(line(2));

    // The default month: any date the system may report gives a label of its size.
    if (size >= 3) {
        char label[MONTH_LABEL_SIZE];
        DefaultMonthLabel(1980 + data[0] % 200, data[1] % 14, label);
        fuzz::Expect(std::strlen(label) == MONTH_LABEL_SIZE - 1, "the default label is full");
    }
    return 0;
}
