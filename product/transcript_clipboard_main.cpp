// transcript-clipboard [TRANSCRIPT]: prints what a scripted run of a Tallimo program placed on
// the clipboard (the last clipboard event of its transcript; standard input without a file) as
// UTF-8 text with Unix line ends. Exit status 1 when the run placed nothing there.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "transcript_clipboard.h"

namespace {

const char Usage[] =
    "Usage: transcript-clipboard [TRANSCRIPT]\n"
    "Prints what a scripted run of a Tallimo program placed on the clipboard: the last\n"
    "clipboard event of the transcript (standard input without a file), as UTF-8 text with\n"
    "Unix line ends.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the text was printed; 1 when the run placed nothing on the clipboard;\n"
    "2 when the transcript cannot be read or the command line was refused.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << Usage;
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "transcript-clipboard (Tallimo) " << TALLIMO_VERSION << "\n";
        return 0;
    }
    if (argc > 2) {
        std::cerr << "usage: transcript-clipboard [TRANSCRIPT]\n";
        return 2;
    }
    std::string transcript;
    if (argc == 2) {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::cerr << "transcript-clipboard: cannot read " << argv[1] << "\n";
            return 2;
        }
        transcript.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        std::ostringstream in;
        in << std::cin.rdbuf();
        transcript = in.str();
    }
    const product::ClipboardFind found = product::LastClipboardData(transcript);
    if (!found.data) {
        std::cerr << "transcript-clipboard: " << found.problem << "\n";
        return 1;
    }
    std::cout << product::UnixLineEnds(product::Windows1252ToUtf8(*found.data));
    return std::cout.good() ? 0 : 2;
}
