/*
 * Turns series definitions into ser<NNN>.ini files and back, and lists the files there are.
 * Reading takes the file piece by piece in stored order, because name, count and captions have no
 * fixed offsets, while writing builds the full contents in memory and leaves the disk to
 * UpdateFile. Series 0 stays off the disk throughout: reading gives the built-in definition,
 * writing refuses it and the listing drops it.
 */
#include "store/series_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "store/file_update.h"

using namespace platform;

namespace {

// The line limits of the report program's reader (a line of FileGets takes size - 1 bytes).
constexpr int kNameLineLimit = 39;
// The longest caption, 16 bytes, plus its line feed.
constexpr int kCaptionLineLimit = 17;

const char* const kDefaultCaptions[] = {"Choose", "your", "own", "text", "for", "these", "buttons"};

// A line as the reader takes it: at most `limit` bytes up to and including a line feed, without
// its last byte. Empty at the end of the file.
std::string ReadLine(DosFile* file, int limit) {
    char line[kNameLineLimit + 2] = "";
    if (FileGets(line, limit + 1, file) == nullptr) {
        return "";
    }
    std::string text = line;
    if (!text.empty()) {
        // The last byte goes whether or not it is a line feed. With a limit of 17, a 20-letter
        // caption gives its first 16 letters, loses the 17th, and the other three start the next
        // caption.
        text.pop_back();
    }
    return text;
}

// Returns 0 for a name that is no series file, which is also what "ser000.ini" gives, so
// ListSeriesFiles needs only one test to drop both.
int SeriesNumberOf(const std::string& fileName) {
    // "ser" + three digits + ".ini", matched without regard to case by the search.
    if (fileName.size() != 10) {
        return 0;
    }
    int number = 0;
    for (int i = 3; i < 6; ++i) {
        const char c = fileName[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

SeriesDefinition DefaultSeries() {
    SeriesDefinition definition;
    definition.name = "Default Series";
    for (const char* caption : kDefaultCaptions) {
        definition.captions[static_cast<std::size_t>(definition.categoryCount++)] = caption;
    }
    return definition;
}

std::string SeriesFileName(int series) {
    char name[16];
    std::snprintf(name, sizeof name, "ser%03d.ini", series % 1000);
    return name;
}

std::string SeriesLine(int series, const std::string& name) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", series % 1000);
    return std::string("Series ") + digits + ":  " + name;
}

bool ReadSeriesFile(int series, SeriesDefinition* definition) {
    if (series == 0) {
        *definition = DefaultSeries();
        return true;
    }
    DosFile* file = FileOpenWaiting(SeriesFileName(series).c_str(), "rb", nullptr);
    if (file == nullptr) {
        return false;
    }
    SeriesDefinition read;
    read.name = ReadLine(file, kNameLineLimit);
    unsigned char count[2] = {0, 0};  // a file that ends here has no categories
    FileRead(count, 1, sizeof count, file);
    const auto stored = static_cast<std::int16_t>(count[0] | (count[1] << 8));
    // The signed reading matters here: bytes FF FF are -1 and become 0, not 12, while a stored 20
    // becomes 12. The result also bounds the index into the captions.
    read.categoryCount = std::clamp<int>(stored, 0, kCaptionCount);
    for (int i = 0; i < read.categoryCount; ++i) {
        read.captions[static_cast<std::size_t>(i)] = ReadLine(file, kCaptionLineLimit);
    }
    FileClose(file);
    *definition = read;
    return true;
}

std::string SeriesFileBytes(const SeriesDefinition& definition) {
    std::string bytes = definition.name + "\n";
    const auto count = static_cast<std::uint16_t>(definition.categoryCount);
    bytes += static_cast<char>(count & 0xFF);
    bytes += static_cast<char>(count >> 8);
    for (int i = 0; i < kCaptionCount; ++i) {
        if (i < definition.categoryCount) {
            bytes += definition.captions[static_cast<std::size_t>(i)];
        }
        // Unused slots still get their line feed, so a series named "Empty" without categories
        // takes 6 + 2 + 12 = 20 bytes.
        bytes += '\n';
    }
    return bytes;
}

int WriteSeriesFile(int series, const SeriesDefinition& definition, bool mustBeNew, bool* existed) {
    *existed = false;
    if (series < 1 || series > kLargestSeries) {
        return ERROR_INVALID_DATA;
    }
    return UpdateFile(SeriesFileName(series), [&](std::string& bytes, bool exists) {
        *existed = exists;
        // *existed is set on both paths, so it means a refusal only together with mustBeNew.
        if (exists && mustBeNew) {
            return false;
        }
        bytes = SeriesFileBytes(definition);
        return true;
    });
}

std::vector<int> ListSeriesFiles() {
    std::vector<int> series;
    FindData found;
    int error = DosFindFirst("ser???.ini", 0, &found);
    while (error == DOS_OK) {
        const int number = SeriesNumberOf(found.name);
        if (number > 0) {
            series.push_back(number);
        }
        error = DosFindNext(&found);
    }
    DosFindClose(&found);
    std::sort(series.begin(), series.end());
    // std::unique removes only neighbours, so the sort must come first.
    series.erase(std::unique(series.begin(), series.end()), series.end());
    return series;
}
