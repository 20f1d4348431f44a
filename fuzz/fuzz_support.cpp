/*
 * Turns one fuzz input into a lead text and a set of named files, and puts those files on disk for
 * the code under test. SplitBundle finds the headers, cuts the text between them and passes each
 * name through CleanName; WriteBundleFiles then empties the working directory and writes the
 * result there. Failed checks go through Expect, which aborts the process. The working directory
 * is shared state, so the process must already stand in a directory whose contents may be deleted.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "==> ";
constexpr std::size_t kNameLimit = 12;

// The limit counts the characters kept, not those read: "my file(1).ini" becomes "myfile1.ini".
// Slashes are dropped, so a cleaned name cannot lead into another directory.
std::string CleanName(std::string_view raw) {
    std::string name;
    for (char c : raw) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '_' || c == '-' || c == '~';
        if (plain && name.size() < kNameLimit) {
            name += c;
        }
    }
    if (name == "." || name == "..") {
        return "";
    }
    return name;
}

// Where the header line starting at `at` ends (its line feed), or npos.
std::size_t HeaderEnd(std::string_view input, std::size_t at) {
    return input.find('\n', at);
}

}  // namespace

void Expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken expectation: %s\n", what);
        std::abort();
    }
}

FileBundle SplitBundle(std::string_view input) {
    FileBundle bundle;
    // Every header starts the input or follows a line feed.
    std::vector<std::size_t> headers;
    if (input.substr(0, kHeader.size()) == kHeader) {
        headers.push_back(0);
    }
    for (std::size_t at = input.find("\n==> "); at != std::string_view::npos;
         at = input.find("\n==> ", at + 1)) {
        headers.push_back(at + 1);
    }
    // The line feed before the first header belongs to neither side. In "ab\n==> x\nhi" the header
    // is at 3, so the lead is the 2 bytes "ab"; a header at 0 leaves it empty.
    bundle.lead = std::string(
        input.substr(0, headers.empty() ? input.size() : headers.front() - (headers.front() > 0)));
    for (std::size_t i = 0; i < headers.size(); ++i) {
        std::size_t nameStart = headers[i] + kHeader.size();
        std::size_t nameEnd = HeaderEnd(input, nameStart);
        std::size_t next = i + 1 < headers.size() ? headers[i + 1] - 1 : input.size();
        if (nameEnd == std::string_view::npos || nameEnd > next) {
            nameEnd = next;
        }
        std::string name = CleanName(input.substr(nameStart, nameEnd - nameStart));
        // When the name runs right up to next, the body is empty. Stepping over a line feed here
        // would put bodyStart past next, and the unsigned length below would wrap.
        std::size_t bodyStart = nameEnd < next ? nameEnd + 1 : next;
        std::string body(input.substr(bodyStart, next - bodyStart));
        if (name.empty()) {
            continue;
        }
        bool replaced = false;
        for (auto& file : bundle.files) {
            // The replacement keeps the place of the earlier file. Case counts, so "A.ini" and
            // "a.ini" stay two files.
            if (file.first == name) {
                file.second = body;
                replaced = true;
            }
        }
        if (!replaced) {
            bundle.files.emplace_back(std::move(name), std::move(body));
        }
    }
    return bundle;
}

// The text splits back into the same bundle if the names are already clean and distinct and
// neither the lead nor a file's bytes hold a line that starts like a header.
std::string JoinBundle(const FileBundle& bundle) {
    std::string text = bundle.lead;
    for (const auto& [name, bytes] : bundle.files) {
        if (!text.empty()) {
            text += '\n';
        }
        text += std::string(kHeader) + name + "\n" + bytes;
    }
    return text;
}

void EmptyWorkingDirectory() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::current_path(), error)) {
        // Owner rights come first, because a directory without them could not be listed or
        // emptied. Errors are ignored, so an entry that resists is left behind.
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(entry.path(), error);
    }
}

void WriteBundleFiles(const FileBundle& bundle) {
    EmptyWorkingDirectory();
    for (const auto& [name, bytes] : bundle.files) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Expect(static_cast<bool>(out), "a bundle file could be written");
    }
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // A final line feed starts no further line: "a\n" gives one line, while "a\n\nb" gives
            // three, the middle one empty.
            if (start < text.size()) {
                lines.emplace_back(text.substr(start));
            }
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace fuzz
