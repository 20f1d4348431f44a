/*
 * Turns an application name and a process id into a socket file name and back, and finds the
 * private directory where such files lie. The names built by ServerSocketName are read again by
 * ServerSocketProcess, and ServerSockets lists just the entries that this reader accepts, so a
 * change to the form of the name must be made in both. Failure is told by value: an empty string,
 * a process of 0 or an empty list.
 */
#include "dde/server_directory.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "desktop/xdg_paths.h"

namespace platform::dde {
namespace {

constexpr const char kSuffix[] = ".sock";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string ServerDirectory(bool create) {
    const std::string runtime = desktop::PrivateRuntimeDirectory(create);
    if (runtime.empty()) {
        return "";
    }
    const std::string tallimo = runtime + "/tallimo";
    const std::string servers = tallimo + "/dde";
    // The outer directory comes first, because the inner one is made inside it.
    if (!desktop::EnsurePrivateDirectory(tallimo, create) ||
        !desktop::EnsurePrivateDirectory(servers, create)) {
        return "";
    }
    return servers;
}

std::string ServerSocketName(const std::string& application, pid_t pid) {
    std::string name;
    for (unsigned char c : application) {
        if (std::isalnum(c) != 0 && c < 0x80) {
            name += static_cast<char>(std::tolower(c));
        }
    }
    if (name.empty()) {
        name = "server";
    }
    name.resize(std::min<std::size_t>(name.size(), 32));
    return name + "-" + std::to_string(pid) + kSuffix;
}

pid_t ServerSocketProcess(const std::string& fileName) {
    if (!EndsWith(fileName, kSuffix)) {
        return 0;
    }
    // The array's size counts its closing zero, so 6 - 1 = 5 characters are cut off.
    const std::string stem = fileName.substr(0, fileName.size() - (sizeof kSuffix - 1));
    const std::size_t dash = stem.rfind('-');
    // The dash is counted too, so ten digits at most pass: "progman-1234" gives 5, while eleven
    // digits give 12 and are refused.
    if (dash == std::string::npos || dash + 1 == stem.size() || stem.size() - dash > 11) {
        return 0;
    }
    long pid = 0;
    for (std::size_t i = dash + 1; i < stem.size(); ++i) {
        if (stem[i] < '0' || stem[i] > '9') {
            return 0;
        }
        pid = pid * 10 + (stem[i] - '0');
    }
    return pid > 0 && pid <= 0x7FFFFFFF ? static_cast<pid_t>(pid) : 0;
}

std::vector<std::string> ServerSockets(const std::string& directory) {
    std::vector<std::string> paths;
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) {
        return paths;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (ServerSocketProcess(name) != 0) {
            paths.push_back(directory + "/" + name);
        }
    }
    closedir(dir);
    // readdir promises no order, so the list is sorted to be the same each time.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace platform::dde
