// The series and categories a subcommand is given: "--series 7" or "--series 7,8" (several
// desks or locations with the same categories, summed), categories by number from 1 (as the
// counting program's keys) or by caption.
#pragma once

#include <string>
#include <vector>

#include "store/series_file.h"

struct SeriesChoice {
    std::vector<int> numbers;        // in the order given, each 0 to 999, no repeats
    SeriesDefinition definition;     // the first series'; the others have the same categories
    std::vector<std::string> lines;  // "Series 007:  Front Desk" for each, Windows-1252
};

// The numbers of "7" or "7,8"; `several` false refuses a list. Throws a usage error.
std::vector<int> ParseSeriesNumbers(const std::string& text, bool several);
// "7" or "7+8": the numbers of several series summed, as charts and tables name them.
std::string SummedSeriesText(const std::vector<int>& numbers);
// Reads the definitions of the current directory: a refusal when one has no definition file
// or when the series differ in their categories.
SeriesChoice ChooseSeries(const std::vector<int>& numbers);

// Category indexes (0-based) of "1,3" or "Calls,Walk-ins" (UTF-8; captions match without
// regard to case and to blanks around them); all categories when `text` is empty.
std::vector<int> ChooseCategories(const std::string& text, const SeriesDefinition& definition);
// A caption as printed: blanks around it removed, UTF-8.
std::string CategoryName(const SeriesDefinition& definition, int category);

std::vector<std::string> SplitList(const std::string& text, char separator);
