/*
 * Turns the --series and --categories texts into numbers and checks them against the series
 * definition files. ParseSeriesNumbers looks only at the text, so it can run before the Tallimo
 * directory is entered; ChooseSeries reads the files and has to come after. ChooseCategories then
 * works on the definition ChooseSeries returns. Captions are stored in Windows-1252 and are
 * compared without outer spaces or ASCII letter case.
 */
#include "series_choice.h"

#include <algorithm>

#include "command_error.h"
#include "windows1252.h"

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Changes only A to Z; accented letters keep their case, so captions have to match in those
// exactly.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The limit of four digits keeps std::stoi from overflowing. Leading zeros are allowed, so "007"
// is 7.
bool IsNumber(const std::string& text) {
    return !text.empty() && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string SummedSeriesText(const std::vector<int>& numbers) {
    std::string text;
    for (int number : numbers) {
        text += (text.empty() ? "" : "+") + std::to_string(number);
    }
    return text;
}

// Empty parts are kept: "1,,3" gives three parts and an empty text gives one, so the result is
// never empty.
std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::vector<int> ParseSeriesNumbers(const std::string& text, bool several) {
    std::vector<int> numbers;
    for (const std::string& part : SplitList(text, ',')) {
        // An empty part fails here, so "7," is refused. "1000" passes IsNumber and is stopped by
        // the range.
        if (!IsNumber(part) || std::stoi(part) > kLargestSeries) {
            UsageError("--series '" + text + "': a series is a number from 0 to 999");
        }
        const int number = std::stoi(part);
        // Compares the numbers, not the text, so "7,007" counts as a repeat; otherwise its counts
        // would be added twice.
        if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) {
            UsageError("--series '" + text + "' names series " + part + " twice");
        }
        numbers.push_back(number);
    }
    if (!several && numbers.size() > 1) {
        UsageError("--series takes one series here, not '" + text + "'");
    }
    return numbers;
}

SeriesChoice ChooseSeries(const std::vector<int>& numbers) {
    SeriesChoice choice;
    for (int number : numbers) {
        SeriesDefinition definition;
        if (!ReadSeriesFile(number, &definition)) {
            Refuse("series " + std::to_string(number) + " has no definition file " +
                   SeriesFileName(number) + " here");
        }
        // The first series sets the definition that the others are measured against.
        if (choice.numbers.empty()) {
            choice.definition = definition;
        } else {
            // Counts are summed by category position, so number, order and captions must all
            // agree. A differing number skips the loop, which keeps it from comparing captions
            // beyond the shorter list.
            bool same = definition.categoryCount == choice.definition.categoryCount;
            for (int c = 0; same && c < definition.categoryCount; ++c) {
                same = Lower(Trimmed(definition.captions[static_cast<std::size_t>(c)])) ==
                       Lower(Trimmed(choice.definition.captions[static_cast<std::size_t>(c)]));
            }
            if (!same) {
                Refuse("series " + std::to_string(number) + " has other categories than series " +
                       std::to_string(choice.numbers.front()) + "; only alike series add up");
            }
        }
        choice.numbers.push_back(number);
        choice.lines.push_back(SeriesLine(number, definition.name));
    }
    return choice;
}

std::vector<int> ChooseCategories(const std::string& text, const SeriesDefinition& definition) {
    std::vector<int> categories;
    if (text.empty()) {
        for (int c = 0; c < definition.categoryCount; ++c) {
            categories.push_back(c);
        }
        return categories;
    }
    for (const std::string& part : SplitList(text, ',')) {
        // Stays -1 until a category matches, which covers a number out of range, an unknown
        // caption and text that does not convert.
        int found = -1;
        // Up to four digits are read as a category number, never as a caption. Numbers start at 1
        // and indexes at 0, so "3" finds index 2.
        if (IsNumber(part)) {
            const int key = std::stoi(part);
            if (key >= 1 && key <= definition.categoryCount) {
                found = key - 1;
            }
        } else {
            // The command line's UTF-8 is brought to the captions' encoding. If that fails, the
            // loop does not run. Of two equal captions the first wins.
            const std::optional<std::string> bytes = Utf8ToWindows1252(Trimmed(part));
            for (int c = 0; bytes && found < 0 && c < definition.categoryCount; ++c) {
                if (Lower(Trimmed(definition.captions[static_cast<std::size_t>(c)])) ==
                    Lower(*bytes)) {
                    found = c;
                }
            }
        }
        if (found < 0) {
            UsageError("no category '" + part + "' in this series (it has " +
                       std::to_string(definition.categoryCount) +
                       " categories: give a number from 1 or a caption)");
        }
        // Keeps the order given and drops repeats: "3,1,3" gives 2, 0.
        if (std::find(categories.begin(), categories.end(), found) == categories.end()) {
            categories.push_back(found);
        }
    }
    return categories;
}

// `category` is an index from 0, as ChooseCategories returns it, and must be below categoryCount.
std::string CategoryName(const SeriesDefinition& definition, int category) {
    return Windows1252ToUtf8(Trimmed(definition.captions[static_cast<std::size_t>(category)]));
}
