// The tidy table of an export: one row per day and category, with the date in ISO form, the
// series (several summed are "7+8"), the category's number from 1, its caption and the count.
// A day of a month without a data file has no count: an empty field in CSV, null in JSON,
// unless missing days are to count zero.
#pragma once

#include <string>
#include <vector>

#include "daily_figures.h"
#include "store/series_file.h"

struct TidyTable {
    std::string series;              // "7" or "7+8"
    std::vector<int> categories;     // 0-based, in the order to write them
    std::vector<std::string> names;  // UTF-8, one per entry of categories
    bool missingAsZero = false;
};

// RFC 4180: a header row, CR LF after every row, fields with a comma, quote or line break in
// double quotes with their quotes doubled.
std::string TidyCsv(const TidyTable& table, const std::vector<DayFigures>& days);
// An array of row objects with the same fields.
std::string TidyJson(const TidyTable& table, const std::vector<DayFigures>& days);

std::string CsvField(const std::string& text);
std::string JsonString(const std::string& utf8);
