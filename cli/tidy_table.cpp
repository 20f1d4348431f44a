/*
 * Builds a CSV or JSON document from daily figures and returns it as one string. Both writers go
 * through the days in the order given and through the table's categories inside each day, and both
 * take the count from CountText, so they agree on what a missing day looks like. Names are paired
 * with categories by index, so the two lists must have the same length.
 */
#include "tidy_table.h"

#include <cstdio>

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        // The quote is already copied, so this adds its double: say "hi" becomes "say ""hi""".
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could be negative
        // and be escaped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            // A backslash, the u, four digits and the closing zero take 7 characters.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

namespace {

// The count's text, "" for a missing day.
std::string CountText(const TidyTable& table, const DayFigures& day, int category) {
    if (day.missing && !table.missingAsZero) {
        return "";
    }
    return std::to_string(day.counts[static_cast<std::size_t>(category)]);
}

}  // namespace

std::string TidyCsv(const TidyTable& table, const std::vector<DayFigures>& days) {
    std::string out = "date,series,category,name,count\r\n";
    std::vector<std::string> names;
    // Quoted once here, as the same names return for each day.
    for (const std::string& name : table.names) {
        names.push_back(CsvField(name));
    }
    const std::string series = CsvField(table.series);
    for (const DayFigures& day : days) {
        const std::string date = IsoDay(day.day);
        for (std::size_t i = 0; i < table.categories.size(); ++i) {
            out += date;
            out += ',';
            out += series;
            out += ',';
            out += std::to_string(table.categories[i] + 1);
            out += ',';
            out += names[i];
            out += ',';
            out += CountText(table, day, table.categories[i]);
            out += "\r\n";
        }
    }
    return out;
}

std::string TidyJson(const TidyTable& table, const std::vector<DayFigures>& days) {
    // What follows the date in each category's objects, made once.
    std::vector<std::string> tails;
    for (std::size_t i = 0; i < table.categories.size(); ++i) {
        // Starts with the quote that closes the date string opened in the loop below.
        tails.push_back("\",\"series\":" + JsonString(table.series) +
                        ",\"category\":" + std::to_string(table.categories[i] + 1) +
                        ",\"name\":" + JsonString(table.names[i]) + ",\"count\":");
    }
    std::string out = "[";
    // Only an estimate, taking the first tail as typical; the string still grows if the others are
    // longer.
    out.reserve(days.size() * table.categories.size() *
                (48 + (tails.empty() ? 0 : tails[0].size())));
    bool first = true;
    for (const DayFigures& day : days) {
        const std::string date = IsoDay(day.day);
        for (std::size_t i = 0; i < table.categories.size(); ++i) {
            const std::string count = CountText(table, day, table.categories[i]);
            // The comma goes before each object but the first, so none is left hanging at the end.
            out += first ? "\n{\"date\":\"" : ",\n{\"date\":\"";
            first = false;
            out += date;
            out += tails[i];
            // A number's text is never empty, so empty can only mean a missing day.
            out += count.empty() ? "null" : count;
            out += '}';
        }
    }
    out += "\n]\n";
    return out;
}
