// What the fuzz targets share: a check that stops the run, and the file bundle, one fuzz input
// that stands for a command line and a directory of files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

// A broken expectation ends the run at once, so the fuzzer keeps the input that broke it and
// the corpus replay fails on it.
void Expect(bool holds, const char* what);

// A bundle is text like
//
//   /900 /r                       <- the lead: everything before the first file
//   ==> ser900.ini
//   Sample Series ...             <- the file's bytes, up to the next "\n==> " line
//   ==> tallo.ini
//   ...
//
// A file's bytes end before the line feed that starts the next header; the last file ends with
// the input. Names keep only letters, digits and "._-~" and are cut to 12 characters; a name
// that is then empty, "." or ".." is dropped, and a later file of the same name replaces an
// earlier one.
struct FileBundle {
    std::string lead;
    std::vector<std::pair<std::string, std::string>> files;
};
FileBundle SplitBundle(std::string_view input);
std::string JoinBundle(const FileBundle& bundle);  // SplitBundle's inverse, for the seeds

// Writes the bundle's files into the working directory, after removing everything it held.
void WriteBundleFiles(const FileBundle& bundle);
// Removes every entry of the working directory.
void EmptyWorkingDirectory();

// The lines of a text, without their line feeds.
std::vector<std::string> Lines(std::string_view text);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
